import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { LOCKED } from "../../supabase/tests/issued-writes.mjs";
import {
  issuedBeforeMade,
  issuedOf,
  keptOf,
  keyOf,
  oldBackups,
} from "../../supabase/tests/old-backups.mjs";
import { makeDataDir, startServer } from "./harness.mjs";

// Databases written by earlier versions of the server, each beside the backup its page exported
// from it (which says which of its documents count as issued), and the payments each has.
const oldDatabases = [
  {
    database: "corvane.sql",
    backup: "old-backup.json",
    account: ["old-data@example.com", "old-data-pass"],
    // An amount paid of before payments were kept became one payment dated as its invoice.
    payments: {
      "OLD-0002 Invoice": [["2026-10-02", 80, "Cash", null]],
      "OLD-0003 Invoice": [["2026-10-05", 40, null, null]],
    },
  },
  {
    database: "before-issuing.sql",
    backup: "before-issuing-backup.json",
    account: ["before-issuing@example.com", "before-issuing-pass"],
    payments: {
      "CF-0001 Invoice": [
        ["2026-09-10", 60, "Cash", null],
        ["2026-09-20", 55, "Bank Transfer", "TX-204"],
      ],
      "CF-0002 Invoice": [["2026-10-15", 100, "EcoCash", "EC-77"]],
    },
  },
];

for (const { database, backup: backupFile, account, payments } of oldDatabases) {
  const { backup, counts, issued } = oldBackups.find(({ file }) => file === backupFile);
  describe(`data written before documents were issued (${database})`, () => {
    let server;
    let dataDir;
    before(async () => {
      dataDir = makeDataDir();
      const dump = readFileSync(new URL(`./old-data/${database}`, import.meta.url), "utf8");
      execFileSync("sqlite3", [join(dataDir, "corvane.db")], { input: dump });
      server = await startServer({ dataDir });
    });
    after(async () => {
      await server?.stop();
      rmSync(dataDir, { recursive: true, force: true });
    });

    test("the database opens whole, its shared and paid documents issued and the rest drafts", async () => {
      const client = server.client();
      const [email, password] = account;
      const { error } = await client.auth.signInWithPassword({ email, password });
      assert.equal(error, null);
      const { data: documents } = await client
        .from("documents")
        .select("*, items:document_items(*), payments(*)")
        .order("document_number")
        .throwOnError();
      assert.deepEqual(keptOf(documents), keptOf(backup.documents));
      assert.deepEqual(issuedOf(documents), issued);
      assert.deepEqual(
        Object.fromEntries(
          documents
            .filter((d) => d.payments.length > 0)
            .map((d) => [
              keyOf(d),
              d.payments
                .map((p) => [p.date, p.amount, p.method, p.reference])
                .sort((a, b) => a[0].localeCompare(b[0])),
            ]),
        ),
        payments,
      );
      const locked = documents.find((d) => issued[keyOf(d)]);
      const refused = await client.from("documents").update({ total: 1 }).eq("id", locked.id);
      assert.match(refused.error?.message ?? "no error", LOCKED);
      const draft = documents.find((d) => !issued[keyOf(d)]);
      await client.from("documents").update({ total: 60 }).eq("id", draft.id).throwOnError();
    });

    test("its backup imports whole, its documents issued by the same rule", async () => {
      const { client } = await server.orgUser("Restored Ltd");
      const { settings, clients, documents } = backup;
      const { data, error } = await client.rpc("import_backup", {
        p_backup: { settings, clients, documents },
      });
      assert.equal(error, null);
      assert.deepEqual(data, counts);
      const { data: restored } = await client
        .from("documents")
        .select("*, items:document_items(*)")
        .throwOnError();
      assert.deepEqual(keptOf(restored), keptOf(documents));
      assert.deepEqual(issuedOf(restored), issued);
      assert.deepEqual(issuedBeforeMade(restored), []);
    });
  });
}
