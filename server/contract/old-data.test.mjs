import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { LOCKED } from "../../supabase/tests/issued-writes.mjs";
import { makeDataDir, startServer } from "./harness.mjs";

// A database and a backup written by the server as it was before documents were issued.
const oldDatabase = readFileSync(new URL("./old-data/corvane.sql", import.meta.url), "utf8");
const oldBackup = JSON.parse(
  readFileSync(new URL("../../supabase/tests/old-backup.json", import.meta.url), "utf8"),
);

const summary = (documents) =>
  documents
    .map((d) => `${d.document_number} ${d.type} ${d.items.length} ${d.total}`)
    .sort()
    .join("; ");

describe("data from before issued documents", () => {
  let server;
  let dataDir;
  before(async () => {
    dataDir = makeDataDir();
    execFileSync("sqlite3", [join(dataDir, "corvane.db")], { input: oldDatabase });
    server = await startServer({ dataDir });
  });
  after(async () => {
    await server?.stop();
    rmSync(dataDir, { recursive: true, force: true });
  });

  test("an old database opens whole, its shared and paid documents issued and the rest drafts", async () => {
    const client = server.client();
    const { error } = await client.auth.signInWithPassword({
      email: "old-data@example.com",
      password: "old-data-pass",
    });
    assert.equal(error, null);
    const { data: documents } = await client
      .from("documents")
      .select("*, items:document_items(*)")
      .order("document_number")
      .throwOnError();
    assert.equal(summary(documents), summary(oldBackup.documents));
    assert.deepEqual(
      documents.map((d) => `${d.document_number} ${d.issued_at ? "issued" : "draft"}`),
      [
        "OLD-0001 issued", // a quotation marked invoiced
        "OLD-0002 issued", // paid
        "OLD-0003 issued", // part paid
        "OLD-0004 draft",
        "OLD-0005 issued", // a receipt
        "OLD-0006 draft",
      ],
    );
    const paid = documents.find((d) => d.document_number === "OLD-0002");
    const locked = await client.from("documents").update({ total: 1 }).eq("id", paid.id);
    assert.match(locked.error?.message ?? "no error", LOCKED);
    const unsent = documents.find((d) => d.document_number === "OLD-0004");
    await client.from("documents").update({ total: 60 }).eq("id", unsent.id).throwOnError();
  });

  test("an old backup imports whole", async () => {
    const { client } = await server.orgUser("Restored Ltd");
    const { settings, clients, documents } = oldBackup;
    const { data, error } = await client.rpc("import_backup", {
      p_backup: { settings, clients, documents },
    });
    assert.equal(error, null);
    assert.deepEqual(data, { clients: 1, documents: 6, items: 10 });
    const { data: restored } = await client
      .from("documents")
      .select("*, items:document_items(*)")
      .throwOnError();
    assert.equal(summary(restored), summary(documents));
  });
});
