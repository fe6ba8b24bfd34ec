import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchServer } from "../../server/contract/launchServer.mjs";
import { Database, newUserId, twoOrganisations } from "./database.mjs";

// The local backend's tables as its REST interface describes them at its root, the way
// PostgREST does, so that a column or key added on one side and not the other fails here.
let localDefinitions;
function localDescription() {
  localDefinitions ??= (async () => {
    const server = await launchServer();
    try {
      const response = await fetch(`${server.url}/rest/v1/`, {
        headers: { apikey: server.anonKey },
      });
      assert.equal(response.status, 200, await response.clone().text());
      return (await response.json()).definitions;
    } finally {
      await server.stop();
    }
  })();
  return localDefinitions;
}

async function localCatalogue() {
  const definitions = await localDescription();
  return Object.entries(definitions).map(([table, { properties }]) => ({
    table,
    columns: Object.entries(properties).map(([name, { format }]) => ({ name, type: format })),
  }));
}

// The local backend's foreign keys, which its REST interface embeds along.
async function localForeignKeys() {
  const keys = [];
  for (const [table, { properties }] of Object.entries(await localDescription())) {
    for (const [column, { description = "" }] of Object.entries(properties)) {
      const key = /<fk table='(\w+)' column='(\w+)'\/>/.exec(description);
      if (key) keys.push(`${table} ${column} ${key[1]} ${key[2]}`);
    }
  }
  assert.ok(keys.length > 0, "the local backend describes no foreign keys");
  return keys.sort();
}

describe("tables", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  test("every table of the local backend has the same columns with matching types", async () => {
    const catalogue = await localCatalogue();
    assert.deepEqual(catalogue.map((entry) => entry.table).sort(), [
      "business_settings",
      "clients",
      "document_events",
      "document_items",
      "documents",
      "organisation_members",
      "organisations",
      "payments",
      "products",
      "recurring_schedules",
    ]);
    for (const { table, columns } of catalogue) {
      const { rows } = await db.admin.query(
        "select column_name, data_type from information_schema.columns " +
          "where table_schema = 'public' and table_name = $1",
        [table],
      );
      const hosted = rows.map((row) => `${row.column_name} ${row.data_type}`).sort();
      const local = columns.map((column) => `${column.name} ${column.type}`).sort();
      assert.deepEqual(hosted, local, `columns of ${table}`);
    }
  });

  test("the foreign keys are those of the local backend", async () => {
    const { rows } = await db.admin.query(
      "select c.conrelid::regclass::text as source, a.attname as col, c.confrelid::regclass::text as target, " +
        "t.attname as target_col from pg_constraint c " +
        "join pg_attribute a on a.attrelid = c.conrelid and a.attnum = c.conkey[1] " +
        "join pg_attribute t on t.attrelid = c.confrelid and t.attnum = c.confkey[1] " +
        "where c.contype = 'f' and c.connamespace = 'public'::regnamespace",
    );
    const hosted = rows
      .map((row) => `${row.source} ${row.col} ${row.target} ${row.target_col}`)
      .sort();
    assert.deepEqual(hosted, await localForeignKeys());
  });

  test("the server fills id, owner and timestamps, and the defaults of a new document", async () => {
    const [row] = await db
      .as(people.alice)
      .rows("insert into documents (type) values ('Quote') returning *");
    assert.match(row.id, /^[0-9a-f-]{36}$/);
    assert.equal(row.user_id, people.alice);
    assert.equal(row.organisation_id, null);
    assert.ok(row.created_at instanceof Date && row.updated_at instanceof Date);
    assert.equal(row.status, "draft");
    assert.equal(row.total, "0");
    assert.equal(row.currency_symbol, "$");

    const [item] = await db
      .as(people.alice)
      .rows("insert into document_items (document_id, name) values ($1, 'Nails') returning *", [
        row.id,
      ]);
    assert.deepEqual([item.price, item.quantity, item.sort_order], ["0", "1", 0]);

    const [product] = await db
      .as(people.alice)
      .rows("insert into products (name) values ('Nails') returning *");
    assert.deepEqual([product.price, product.track_stock, product.stock_qty], ["0", false, null]);
  });

  test("money is stored exactly as given", async () => {
    const [row] = await db
      .as(people.alice)
      .rows(
        "insert into documents (type, total, tax_rate) values ('Invoice', $1, $2) returning total, tax_rate",
        [0.1 + 0.2, 15],
      );
    assert.equal(Number(row.total), 0.1 + 0.2);
    assert.equal(Number(row.tax_rate), 15);
  });

  for (const table of ["business_settings", "clients", "products", "documents", "organisations"]) {
    test(`an update of ${table} sets updated_at to the time of the change`, async () => {
      const values = {
        business_settings: "(user_id, created_at, updated_at) values ($1, $2, $2)",
        clients: "(user_id, name, created_at, updated_at) values ($1, 'Acme', $2, $2)",
        products: "(user_id, name, created_at, updated_at) values ($1, 'Nails', $2, $2)",
        documents: "(user_id, type, created_at, updated_at) values ($1, 'Quote', $2, $2)",
        organisations: "(created_by, created_at, updated_at) values ($1, $2, $2)",
      }[table];
      const past = "2001-02-03T04:05:06Z";
      const [row] = (
        await db.admin.query(`insert into ${table} ${values} returning id`, [newUserId(), past])
      ).rows;
      const before = Date.now();
      // A client that sends updated_at back (as a saved settings record does) does not set it.
      const [changed] = (
        await db.admin.query(
          `update ${table} set updated_at = $2 where id = $1 returning created_at, updated_at`,
          [row.id, past],
        )
      ).rows;
      assert.equal(changed.created_at.toISOString(), "2001-02-03T04:05:06.000Z");
      assert.ok(
        changed.updated_at.getTime() >= before - 5000,
        `updated_at is ${changed.updated_at.toISOString()}`,
      );
    });
  }

  test("business settings are upserted on user_id: one row per user, overwritten", async () => {
    const user = newUserId();
    const upsert = (name, prefix) =>
      db
        .as(user)
        .rows(
          "insert into business_settings (user_id, business_name, doc_prefix) values ($1, $2, $3) " +
            "on conflict (user_id) do update set business_name = excluded.business_name, " +
            "doc_prefix = excluded.doc_prefix returning id, business_name, doc_prefix",
          [user, name, prefix],
        );
    const [first] = await upsert("First", "QQ");
    const [second] = await upsert("Second", null);
    assert.equal(second.id, first.id);
    assert.deepEqual([second.business_name, second.doc_prefix], ["Second", null]);
    const stored = await db.admin.query(
      "select business_name from business_settings where user_id = $1",
      [user],
    );
    assert.deepEqual(stored.rows, [{ business_name: "Second" }]);

    await assert.rejects(
      db.as(user).query("insert into business_settings (user_id) values ($1)", [user]),
      { code: "23505" },
    );
  });

  test("another user cannot upsert onto someone's settings row", async () => {
    await db.admin.query(
      "insert into business_settings (user_id, business_name) values ($1, 'Alice Ltd')",
      [people.alice],
    );
    await assert.rejects(
      db
        .as(people.bob)
        .query(
          "insert into business_settings (user_id, business_name) values ($1, 'Taken') " +
            "on conflict (user_id) do update set business_name = excluded.business_name",
          [people.alice],
        ),
      { code: "42501" },
    );
    const stored = await db.admin.query(
      "select business_name from business_settings where user_id = $1",
      [people.alice],
    );
    assert.deepEqual(stored.rows, [{ business_name: "Alice Ltd" }]);
  });

  test("deleting a document deletes its items, and only its items", async () => {
    const alice = db.as(people.alice);
    const [kept] = await alice.rows("insert into documents (type) values ('Invoice') returning id");
    const [doomed] = await alice.rows(
      "insert into documents (type) values ('Invoice') returning id",
    );
    await alice.query(
      "insert into document_items (document_id, name, sort_order) values ($1, 'a', 0), ($1, 'b', 1), ($2, 'c', 0)",
      [doomed.id, kept.id],
    );
    const deleted = await alice.query("delete from documents where id = $1", [doomed.id]);
    assert.equal(deleted.rowCount, 1);
    const items = await db.admin.query(
      "select document_id, name from document_items where document_id in ($1, $2)",
      [doomed.id, kept.id],
    );
    assert.deepEqual(items.rows, [{ document_id: kept.id, name: "c" }]);
  });

  test("deleting a client clears client_id on every document that named it, and keeps the copied details", async () => {
    const [client] = await db
      .as(people.alice)
      .rows("insert into clients (name) values ('Acme') returning id");
    const [own] = await db
      .as(people.alice)
      .rows(
        "insert into documents (type, client_id, client_name) values ('Quote', $1, 'Acme') returning id",
        [client.id],
      );
    // A document Alice cannot see still loses the reference.
    const [foreign] = await db
      .as(people.bob)
      .rows(
        "insert into documents (type, client_id, client_name) values ('Quote', $1, 'Acme') returning id",
        [client.id],
      );
    await db.as(people.alice).query("delete from clients where id = $1", [client.id]);
    const rows = await db.admin.query(
      "select client_id, client_name from documents where id in ($1, $2)",
      [own.id, foreign.id],
    );
    assert.deepEqual(rows.rows, [
      { client_id: null, client_name: "Acme" },
      { client_id: null, client_name: "Acme" },
    ]);
  });
});
