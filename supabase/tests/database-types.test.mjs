// The page is typed against web/data/database.types.ts; a migration that lands without
// regenerating it leaves the page compiled against columns and functions that are not there.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { connection, Database } from "./database.mjs";
import { databaseTypes, REGENERATE_COMMAND, TYPES_FILE } from "./databaseTypes.mjs";

function firstDifference(committed, generated) {
  const [was, now] = [committed.split("\n"), generated.split("\n")];
  const line = was.findIndex((text, index) => text !== now[index]);
  const at = line === -1 ? was.length : line;
  return `line ${at + 1}: committed ${JSON.stringify(was[at])}, generated ${JSON.stringify(now[at])}`;
}

test("the page's row types are those of the migrated schema", async () => {
  const db = await Database.create();
  try {
    const generated = await databaseTypes(connection(db.name, "postgres"));
    const committed = readFileSync(TYPES_FILE, "utf8");
    if (generated !== committed) {
      assert.fail(
        `${TYPES_FILE} is out of date with the migrations; run \`${REGENERATE_COMMAND}\` and ` +
          `commit it. First difference, ${firstDifference(committed, generated)}`,
      );
    }
  } finally {
    await db.close();
  }
});
