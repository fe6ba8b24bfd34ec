import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, before, describe, test } from "node:test";
import {
  importFile,
  refusedImports,
  storedAfter,
  storedBefore,
} from "../../supabase/tests/import-rows-cases.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

const columns = { clients: "name, email, phone", products: "name, sku, price" };

async function stored(client, table) {
  const read = client.from(table).select(columns[table]).order("name");
  const { data } = await (table === "products" ? read.order("price") : read).throwOnError();
  return data;
}

describe("import_rows", () => {
  for (const choice of ["skip", "update"]) {
    test(`duplicates by name or SKU are ${choice === "skip" ? "skipped" : "updated"}`, async () => {
      const { client, user, orgId } = await server.orgUser("Importer Ltd");
      const stranger = randomUUID();
      for (const table of ["clients", "products"]) {
        await client
          .from(table)
          .insert({ ...storedBefore[table], organisation_id: orgId })
          .throwOnError();
        const { data, error } = await client.rpc("import_rows", {
          p_table: table,
          p_rows: importFile(stranger)[table],
          p_on_duplicate: choice,
        });
        assert.equal(error, null);
        assert.deepEqual(data, storedAfter[choice].counts[table]);
        assert.deepEqual(await stored(client, table), storedAfter[choice][table]);
        const { data: owners } = await client.from(table).select("user_id, organisation_id");
        for (const owner of owners)
          assert.deepEqual(owner, { user_id: user.id, organisation_id: orgId });
      }
    });
  }

  test("another account's rows are no duplicates, and stay as they were", async () => {
    const other = await server.orgUser("Other Ltd");
    await other.client.from("clients").insert(storedBefore.clients).throwOnError();
    const { client } = await server.orgUser("Importer Ltd");
    const { data } = await client.rpc("import_rows", {
      p_table: "clients",
      p_rows: [{ name: "Moyo Hardware", email: "mine@example.com" }],
      p_on_duplicate: "update",
    });
    assert.deepEqual(data, { added: 1, updated: 0, skipped: 0 });
    assert.deepEqual(await stored(other.client, "clients"), [storedBefore.clients]);
  });

  for (const [what, table, rows, choice, message] of refusedImports) {
    test(`${what} writes nothing`, async () => {
      const { client } = await server.orgUser("Importer Ltd");
      const { error } = await client.rpc("import_rows", {
        p_table: table,
        p_rows: rows,
        p_on_duplicate: choice,
      });
      assert.match(error?.message ?? "no error", message);
      for (const name of ["clients", "products"]) assert.deepEqual(await stored(client, name), []);
    });
  }

  test("the anonymous key may not import", async () => {
    const { error } = await server.client().rpc("import_rows", {
      p_table: "clients",
      p_rows: [{ name: "Sneaky" }],
      p_on_duplicate: "skip",
    });
    assert.match(error?.message ?? "no error", /sign in/);
  });
});
