import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { lines, refusedItems } from "../../supabase/tests/document-saves.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function read(client, id) {
  const { data } = await client
    .from("documents")
    .select("*, items:document_items(name, price, sort_order)")
    .eq("id", id)
    .single()
    .throwOnError();
  data.items.sort((a, b) => a.sort_order - b.sort_order);
  return data;
}

const save = (client, args) => client.rpc("save_document", args);

describe("save_document", () => {
  test("creates a numbered document with its lines, and updates it with its lines replaced", async () => {
    const { client, user, orgId } = await server.orgUser("Moyo Hardware");
    const owner = { user_id: user.id, organisation_id: orgId };
    const { data: first, error } = await save(client, {
      p_document: { ...owner, type: "Invoice", total: 30, amount_paid: 10 },
      p_items: lines("Cement", "Sand"),
      p_number_prefix: "MH",
    });
    assert.equal(error, null);
    assert.equal(first.document_number, "MH-0001");
    assert.equal(first.organisation_id, orgId);
    const { data: second } = await save(client, {
      p_document: { ...owner, type: "Invoice", document_number: "OLD-7" },
      p_items: [],
    });
    assert.equal(second.document_number, "OLD-7");
    assert.deepEqual(
      (await read(client, first.id)).items.map((item) => item.name),
      ["Cement", "Sand"],
    );

    // An update writes only the columns it carries: the recorded payment stays.
    const { data: updated, error: updateError } = await save(client, {
      p_document: { id: first.id, client_name: "Chipo", total: 60 },
      p_items: lines("Bricks", "Tiles", "Grout"),
    });
    assert.equal(updateError, null);
    assert.equal(updated.client_name, "Chipo");
    const stored = await read(client, first.id);
    assert.equal(stored.amount_paid, 10);
    assert.equal(stored.document_number, "MH-0001");
    assert.deepEqual(
      stored.items.map((item) => [item.name, item.price]),
      [
        ["Bricks", 10],
        ["Tiles", 20],
        ["Grout", 30],
      ],
    );

    // Without items the lines are left as they are.
    await save(client, { p_document: { id: first.id, subject: "Roof" } });
    assert.equal((await read(client, first.id)).items.length, 3);
  });

  for (const [what, badItem, message] of refusedItems) {
    test(`${what} writes nothing, on create and on update`, async () => {
      const { client, user, orgId } = await server.orgUser("Moyo Hardware");
      const owner = { user_id: user.id, organisation_id: orgId };
      const items = [{ name: "Cement", price: 5 }, badItem];
      const created = await save(client, {
        p_document: { ...owner, type: "Quote" },
        p_items: items,
      });
      assert.match(created.error?.message ?? "no error", message);
      const { data: none } = await client.from("documents").select("id");
      assert.deepEqual(none, []);

      const { data: kept } = await save(client, {
        p_document: { ...owner, type: "Quote", client_name: "Before" },
        p_items: lines("Sand"),
      });
      // The refused save drew no number.
      assert.equal(kept.document_number, "QUO-0001");
      const updated = await save(client, {
        p_document: { id: kept.id, client_name: "After" },
        p_items: items,
      });
      assert.match(updated.error?.message ?? "no error", message);
      const stored = await read(client, kept.id);
      assert.equal(stored.client_name, "Before");
      assert.deepEqual(
        stored.items.map((item) => item.name),
        ["Sand"],
      );
    });
  }

  test("another user's document is neither changed nor given lines, and no one saves as another", async () => {
    const alice = await server.emailUser();
    const bob = await server.emailUser();
    const { data: own } = await save(alice.client, {
      p_document: { user_id: alice.user.id, type: "Invoice", client_name: "Alice" },
      p_items: lines("Cement"),
    });
    const attempt = await save(bob.client, {
      p_document: { id: own.id, client_name: "Bob" },
      p_items: lines("Stolen"),
    });
    assert.equal(attempt.error?.code, "P0002");
    const stored = await read(alice.client, own.id);
    assert.equal(stored.client_name, "Alice");
    assert.deepEqual(
      stored.items.map((item) => item.name),
      ["Cement"],
    );

    const forged = await save(bob.client, {
      p_document: { user_id: alice.user.id, type: "Invoice" },
      p_items: lines("Cement"),
    });
    assert.equal(forged.error?.code, "42501");
    const { data: bobs } = await bob.client.from("documents").select("id");
    assert.deepEqual(bobs, []);
    const anonymous = await save(server.client(), { p_document: { type: "Quote" } });
    assert.ok(anonymous.error, "an anonymous caller was let in");
  });
});
