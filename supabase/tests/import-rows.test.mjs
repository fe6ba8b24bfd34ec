import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, twoOrganisations } from "./database.mjs";
import { importFile, refusedImports, storedAfter, storedBefore } from "./import-rows-cases.mjs";

const readBack = {
  clients: "name, email, phone from clients order by name",
  products: "name, sku, price::float8 as price from products order by name, price",
};

describe("import_rows", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const importAs = (user, table, rows, choice) =>
    db
      .as(user)
      .rows("select public.import_rows($1, $2, $3) as counts", [
        table,
        JSON.stringify(rows),
        choice,
      ]);
  const stored = (user, table) => db.as(user).rows(`select ${readBack[table]}`);
  const insert = async (user, table, row) => {
    const columns = Object.keys(row).join(", ");
    const values = Object.keys(row).map((_, i) => `$${i + 1}`);
    const [{ id }] = await db
      .as(user)
      .rows(
        `insert into ${table} (${columns}) values (${values.join(", ")}) returning id`,
        Object.values(row),
      );
    return id;
  };

  for (const [choice, who] of [
    ["skip", "alice"],
    ["update", "carol"],
  ]) {
    test(`duplicates by name or SKU are ${choice === "skip" ? "skipped" : "updated"}`, async () => {
      const user = people[who];
      await db.admin.query("delete from clients; delete from products");
      for (const table of ["clients", "products"]) {
        // Carol imports over what Alice, in the same organisation, stored.
        const before = await insert(people.alice, table, {
          ...storedBefore[table],
          organisation_id: people.aliceOrg,
        });
        const [{ counts }] = await importAs(user, table, importFile(people.bob)[table], choice);
        assert.deepEqual(counts, storedAfter[choice].counts[table]);
        assert.deepEqual(await stored(user, table), storedAfter[choice][table]);
        const added = await db.admin.query(
          `select distinct user_id, organisation_id from ${table} where id <> $1`,
          [before],
        );
        assert.deepEqual(added.rows, [{ user_id: user, organisation_id: people.aliceOrg }]);
      }
    });
  }

  test("another account's rows are no duplicates, and stay as they were", async () => {
    await db.admin.query("delete from clients");
    await insert(people.bob, "clients", storedBefore.clients);
    const [{ counts }] = await importAs(
      people.dave,
      "clients",
      [{ name: "Moyo Hardware", email: "mine@example.com" }],
      "update",
    );
    assert.deepEqual(counts, { added: 1, updated: 0, skipped: 0 });
    assert.deepEqual(await stored(people.bob, "clients"), [storedBefore.clients]);
  });

  for (const [what, table, rows, choice, message] of refusedImports) {
    test(`${what} writes nothing`, async () => {
      await db.admin.query("delete from clients; delete from products");
      await assert.rejects(importAs(people.bob, table, rows, choice), { message });
      for (const name of ["clients", "products"])
        assert.deepEqual(await stored(people.bob, name), []);
    });
  }

  test("the anonymous key may not import", async () => {
    await assert.rejects(
      db.as(null).rows("select public.import_rows('clients', '[{\"name\": \"Sneaky\"}]', 'skip')"),
      { message: /permission denied/ },
    );
  });
});
