import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId, twoOrganisations } from "./database.mjs";
import { lines, refusedItems } from "./document-saves.mjs";

describe("save_document", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const save = async (user, document, items = null, prefix = null) => {
    const [{ saved }] = await db
      .as(user)
      .rows("select public.save_document($1, $2, $3) as saved", [
        JSON.stringify(document),
        items === null ? null : JSON.stringify(items),
        prefix,
      ]);
    return saved;
  };
  const read = async (user, id) => {
    const [document] = await db.as(user).rows("select * from documents where id = $1", [id]);
    const items = await db
      .as(user)
      .rows(
        "select name, price::float as price from document_items where document_id = $1 " +
          "order by sort_order",
        [id],
      );
    return { ...document, items };
  };

  test("creates a numbered document with its lines, and updates it with its lines replaced", async () => {
    const { alice, aliceOrg } = people;
    const owner = { user_id: alice, organisation_id: aliceOrg };
    const first = await save(
      alice,
      { ...owner, type: "Invoice", total: 30, amount_paid: 10 },
      lines("Cement", "Sand"),
      "MH",
    );
    assert.equal(first.document_number, "MH-0001");
    const second = await save(alice, { ...owner, type: "Invoice", document_number: "OLD-7" }, []);
    assert.equal(second.document_number, "OLD-7");
    assert.deepEqual(
      (await read(alice, first.id)).items.map((item) => item.name),
      ["Cement", "Sand"],
    );

    // Carol is of the same organisation: she may change it, and an update writes only the
    // columns it carries, so the recorded payment stays.
    const updated = await save(
      people.carol,
      { id: first.id, client_name: "Chipo", total: 60 },
      lines("Bricks", "Tiles", "Grout"),
    );
    assert.equal(updated.client_name, "Chipo");
    const stored = await read(alice, first.id);
    assert.equal(Number(stored.amount_paid), 10);
    assert.equal(stored.document_number, "MH-0001");
    assert.deepEqual(
      stored.items.map((item) => [item.name, item.price]),
      [
        ["Bricks", 10],
        ["Tiles", 20],
        ["Grout", 30],
      ],
    );

    await save(alice, { id: first.id, subject: "Roof" });
    assert.equal((await read(alice, first.id)).items.length, 3);
  });

  for (const [what, badItem, message] of refusedItems) {
    test(`${what} writes nothing, on create and on update`, async () => {
      const user = newUserId();
      const items = [{ name: "Cement", price: 5 }, badItem];
      await assert.rejects(save(user, { type: "Quote" }, items), { message });
      assert.deepEqual(await db.as(user).rows("select id from documents"), []);

      const kept = await save(user, { type: "Quote", client_name: "Before" }, lines("Sand"));
      // The refused save drew no number.
      assert.equal(kept.document_number, "QUO-0001");
      await assert.rejects(save(user, { id: kept.id, client_name: "After" }, items), { message });
      const stored = await read(user, kept.id);
      assert.equal(stored.client_name, "Before");
      assert.deepEqual(
        stored.items.map((item) => item.name),
        ["Sand"],
      );
    });
  }

  test("another user's document is neither changed nor given lines, and no one saves as another", async () => {
    const { alice, bob } = people;
    const own = await save(alice, { type: "Invoice", client_name: "Alice" }, lines("Cement"));
    await assert.rejects(save(bob, { id: own.id, client_name: "Bob" }, lines("Stolen")), {
      code: "P0002",
    });
    const stored = await read(alice, own.id);
    assert.equal(stored.client_name, "Alice");
    assert.deepEqual(
      stored.items.map((item) => item.name),
      ["Cement"],
    );

    await assert.rejects(save(bob, { user_id: alice, type: "Invoice" }, lines("Cement")), {
      code: "42501",
    });
    assert.deepEqual(await db.as(bob).rows("select id from documents"), []);
    await assert.rejects(save(null, { type: "Quote" }), { code: "42501" });
  });
});
