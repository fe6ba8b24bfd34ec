import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, before, describe, test } from "node:test";
import { backupOf, spoiledBackups } from "../../supabase/tests/backup-file.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function stored(client) {
  const read = async (table, columns = "*") => (await client.from(table).select(columns)).data;
  return {
    settings: await read("business_settings", "business_name, user_id"),
    clients: await read("clients"),
    documents: await read("documents", "*, items:document_items(name, sort_order)"),
  };
}

describe("import_backup", () => {
  test("writes a whole file as the importer, in their organisation, linking its own clients", async () => {
    const { client, user, orgId } = await server.orgUser("Importer Ltd");
    const { data, error } = await client.rpc("import_backup", { p_backup: backupOf(randomUUID()) });
    assert.equal(error, null);
    assert.deepEqual(data, { clients: 2, documents: 2, items: 2 });

    const { settings, clients, documents } = await stored(client);
    assert.deepEqual(settings, [{ business_name: "Moyo Hardware", user_id: user.id }]);
    for (const row of [...clients, ...documents]) {
      assert.equal(row.user_id, user.id);
      assert.equal(row.organisation_id, orgId);
      assert.ok(!["client-a", "client-b", "document-1"].includes(row.id));
    }
    const moyo = clients.find((row) => row.name === "Moyo Hardware");
    const invoice = documents.find((row) => row.type === "Invoice");
    assert.equal(invoice.client_id, moyo.id);
    assert.equal(invoice.document_number, "INV-0007");
    assert.deepEqual(
      invoice.items.sort((a, b) => a.sort_order - b.sort_order).map((item) => item.name),
      ["Tiles", "Grout"],
    );
    const quote = documents.find((row) => row.type === "Quote");
    assert.equal(quote.client_id, null);
    assert.equal(quote.client_name, "Farmer Dube");
    assert.equal(invoice.source_document_id, quote.id);
    assert.equal(quote.source_document_id, null);
  });

  for (const [what, message, spoil] of spoiledBackups) {
    test(`a file with ${what} writes nothing`, async () => {
      const { client, user } = await server.orgUser("Importer Ltd");
      await client.from("business_settings").insert({ business_name: "Before" }).throwOnError();
      const file = backupOf(randomUUID());
      spoil(file);
      const { error } = await client.rpc("import_backup", { p_backup: file });
      assert.match(error?.message ?? "no error", message);
      assert.deepEqual(await stored(client), {
        settings: [{ business_name: "Before", user_id: user.id }],
        clients: [],
        documents: [],
      });
    });
  }

  test("the anonymous key may not import", async () => {
    const { error } = await server
      .client()
      .rpc("import_backup", { p_backup: backupOf(randomUUID()) });
    assert.ok(error);
  });
});
