import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, afterEach, before, describe, test } from "node:test";
import { Database, twoOrganisations } from "./database.mjs";

// For each table of owned rows: the columns a new row needs, and a text column to change.
const ownedTables = [
  { table: "business_settings", required: {}, text: "business_name" },
  { table: "clients", required: { name: "Acme" }, text: "name" },
  { table: "products", required: { name: "Nails" }, text: "name" },
  { table: "documents", required: { type: "Quote" }, text: "subject" },
  {
    table: "recurring_schedules",
    required: { template_document_id: randomUUID(), start_date: "2026-01-15" },
    text: "day_of_month",
  },
];

// What each caller writes into a row's changed column: their name, or a number where the column
// holds one.
const markOf = (table, who) =>
  table === "recurring_schedules"
    ? ["alice", "bob", "carol", "dave", "anon"].indexOf(who) + 1
    : who;

function insertSql(table, values) {
  const names = Object.keys(values);
  if (names.length === 0) return [`insert into ${table} default values returning *`, []];
  const marks = names.map((_, i) => `$${i + 1}`);
  return [
    `insert into ${table} (${names.join(", ")}) values (${marks.join(", ")}) returning *`,
    Object.values(values),
  ];
}

// Rows owned by each kind of owner: Alice alone, Carol within Alice's organisation, Bob within
// his own, Dave alone (he is a suspended member of Alice's organisation).
async function seed(db, people, table, required) {
  const owners = {
    aliceOwn: [people.alice, null],
    carolShared: [people.carol, people.aliceOrg],
    bobShared: [people.bob, people.bobOrg],
    daveOwn: [people.dave, null],
  };
  const ids = {};
  for (const [label, [user, organisation]] of Object.entries(owners)) {
    const [sql, params] = insertSql(table, {
      ...required,
      user_id: user,
      organisation_id: organisation,
    });
    ids[label] = (await db.admin.query(sql, params)).rows[0].id;
  }
  return ids;
}

async function seededDatabase(table, required) {
  const db = await Database.create();
  const people = await twoOrganisations(db);
  return { db, people, ids: await seed(db, people, table, required) };
}

const seededRowsReadBy = {
  alice: ["aliceOwn", "carolShared"],
  carol: ["carolShared"],
  bob: ["bobShared"],
  dave: ["daveOwn"],
  anon: [],
};

const labelsOf = (ids, rows) =>
  rows
    .map((row) => Object.keys(ids).find((label) => ids[label] === row.id))
    .filter(Boolean)
    .sort();

for (const { table, required, text } of ownedTables) {
  describe(`row policies of ${table}`, () => {
    let db;
    let people;
    let ids;
    before(async () => {
      ({ db, people, ids } = await seededDatabase(table, required));
    });
    after(() => db.close());

    test("a row is read by its owner and by the active members of its organisation", async () => {
      for (const [viewer, labels] of Object.entries(seededRowsReadBy)) {
        const rows = await db
          .as(viewer === "anon" ? null : people[viewer])
          .rows(`select id from ${table}`);
        assert.deepEqual(labelsOf(ids, rows), labels, `${viewer} reads`);
      }
    });

    test("only those who read a row change or delete it", async () => {
      const cases = [
        { who: "bob", row: "aliceOwn", allowed: false },
        { who: "carol", row: "aliceOwn", allowed: false },
        { who: "dave", row: "carolShared", allowed: false },
        { who: "anon", row: "aliceOwn", allowed: false },
        { who: "alice", row: "carolShared", allowed: true },
        { who: "carol", row: "carolShared", allowed: true },
      ];
      for (const { who, row, allowed } of cases) {
        const caller = db.as(who === "anon" ? null : people[who]);
        const mark = markOf(table, who);
        const changed = await caller.query(`update ${table} set ${text} = $2 where id = $1`, [
          ids[row],
          mark,
        ]);
        assert.equal(changed.rowCount, allowed ? 1 : 0, `${who} updates ${row}`);
        const [stored] = (
          await db.admin.query(`select ${text} from ${table} where id = $1`, [ids[row]])
        ).rows;
        assert.equal(stored[text] === mark, allowed, `${row} after ${who}'s update`);
      }
      for (const { who, row } of cases.filter((c) => !c.allowed)) {
        const deleted = await db
          .as(who === "anon" ? null : people[who])
          .query(`delete from ${table} where id = $1`, [ids[row]]);
        assert.equal(deleted.rowCount, 0, `${who} deletes ${row}`);
      }
      const deleted = await db
        .as(people.alice)
        .query(`delete from ${table} where id = $1`, [ids.carolShared]);
      assert.equal(deleted.rowCount, 1, "alice deletes carolShared");
    });

    test("a change may not hand a row to another user or organisation", async () => {
      const alice = db.as(people.alice);
      const refused = [
        ["organisation_id = $2", people.bobOrg],
        ["user_id = $2", people.bob],
      ];
      for (const [assignment, value] of refused) {
        await assert.rejects(
          alice.query(`update ${table} set ${assignment} where id = $1`, [ids.aliceOwn, value]),
          { code: "42501" },
          assignment,
        );
      }
      const moved = await alice.query(`update ${table} set organisation_id = $2 where id = $1`, [
        ids.aliceOwn,
        people.aliceOrg,
      ]);
      assert.equal(moved.rowCount, 1);
      assert.deepEqual(labelsOf(ids, await db.as(people.carol).rows(`select id from ${table}`)), [
        "aliceOwn",
      ]);
    });
  });

  describe(`owners of ${table} rows`, () => {
    let db;
    let people;
    let ids;
    before(async () => {
      ({ db, people, ids } = await seededDatabase(table, required));
      // business_settings holds one row per user: Alice has none, so she may take one over.
      await db.admin.query(`delete from ${table} where id = $1`, [ids.aliceOwn]);
    });
    after(() => db.close());

    test("a change keeps a row's owner or makes it the caller's, within the organisation too", async () => {
      const cases = [
        { who: "bob", row: "bobShared", owner: "alice", allowed: false },
        { who: "bob", row: "bobShared", owner: "dave", allowed: false },
        { who: "alice", row: "carolShared", owner: "bob", allowed: false },
        { who: "carol", row: "carolShared", owner: "alice", allowed: false },
        { who: "alice", row: "carolShared", owner: "carol", allowed: true },
        { who: "alice", row: "carolShared", owner: "alice", allowed: true },
      ];
      for (const { who, row, owner, allowed } of cases) {
        const change = db
          .as(people[who])
          .query(`update ${table} set user_id = $2 where id = $1`, [ids[row], people[owner]]);
        const label = `${who} gives ${row} to ${owner}`;
        if (allowed) assert.equal((await change).rowCount, 1, label);
        else await assert.rejects(change, { code: "42501" }, label);
        const [stored] = (
          await db.admin.query(`select user_id from ${table} where id = $1`, [ids[row]])
        ).rows;
        if (allowed) assert.equal(stored.user_id, people[owner], label);
        else assert.notEqual(stored.user_id, people[owner], label);
      }
    });
  });

  describe(`inserts into ${table}`, () => {
    let db;
    let people;
    const inserted = [];
    before(async () => {
      db = await Database.create();
      people = await twoOrganisations(db);
    });
    afterEach(async () => {
      await db.admin.query(`delete from ${table} where id = any($1)`, [inserted.splice(0)]);
    });
    after(() => db.close());

    const cases = [
      { who: "alice", values: {}, owner: "alice", organisation: null },
      {
        who: "alice",
        values: { user_id: "alice", organisation_id: "aliceOrg" },
        owner: "alice",
        organisation: "aliceOrg",
      },
      {
        who: "carol",
        values: { organisation_id: "aliceOrg" },
        owner: "carol",
        organisation: "aliceOrg",
      },
      { who: "alice", values: { user_id: "bob" }, refused: true },
      { who: "alice", values: { user_id: "carol", organisation_id: "aliceOrg" }, refused: true },
      { who: "alice", values: { organisation_id: "bobOrg" }, refused: true },
      { who: "dave", values: { organisation_id: "aliceOrg" }, refused: true },
      { who: "anon", values: { user_id: "alice" }, refused: true },
    ];
    for (const { who, values, owner, organisation, refused } of cases) {
      test(`${who} inserting ${JSON.stringify(values)} is ${refused ? "refused" : "stored"}`, async () => {
        const row = { ...required };
        for (const [column, name] of Object.entries(values)) row[column] = people[name];
        const [sql, params] = insertSql(table, row);
        const caller = db.as(who === "anon" ? null : people[who]);
        if (refused) {
          await assert.rejects(caller.query(sql, params), { code: "42501" });
          return;
        }
        const [stored] = await caller.rows(sql, params);
        inserted.push(stored.id);
        assert.equal(stored.user_id, people[owner]);
        assert.equal(stored.organisation_id, organisation ? people[organisation] : null);
      });
    }
  });
}

// Lines and payments both follow their document.
for (const [table, newRow, change] of [
  ["document_items", "(document_id, name) values ($1, 'added')", "name = 'x'"],
  ["payments", "(document_id, amount) values ($1, 5)", "reference = 'x'"],
]) {
  describe(`row policies of ${table}`, () => {
    let db;
    let people;
    let documents;
    let items;
    before(async () => {
      db = await Database.create();
      people = await twoOrganisations(db);
      documents = await seed(db, people, "documents", { type: "Invoice" });
      items = {};
      for (const [label, documentId] of Object.entries(documents)) {
        const { rows } = await db.admin.query(
          `insert into ${table} ${newRow.replace("'added'", "$2")} returning id`,
          table === "payments" ? [documentId] : [documentId, label],
        );
        items[label] = rows[0].id;
      }
    });
    after(() => db.close());

    test("rows are read with their document", async () => {
      for (const [viewer, labels] of Object.entries(seededRowsReadBy)) {
        const rows = await db
          .as(viewer === "anon" ? null : people[viewer])
          .rows(`select id from ${table}`);
        assert.deepEqual(labelsOf(items, rows), labels, `${viewer} reads`);
      }
    });

    test("rows are added only to documents the caller can see", async () => {
      const add = (who, document) =>
        db
          .as(who === "anon" ? null : people[who])
          .query(`insert into ${table} ${newRow}`, [documents[document]]);
      for (const [who, document] of [
        ["bob", "aliceOwn"],
        ["dave", "carolShared"],
        ["anon", "aliceOwn"],
      ]) {
        await assert.rejects(add(who, document), { code: "42501" }, `${who} adds to ${document}`);
      }
      assert.equal((await add("alice", "carolShared")).rowCount, 1);
      assert.equal((await add("carol", "carolShared")).rowCount, 1);
    });

    test("rows are changed and deleted only through a visible document", async () => {
      const bob = db.as(people.bob);
      assert.equal(
        (await bob.query(`update ${table} set ${change} where id = $1`, [items.aliceOwn])).rowCount,
        0,
      );
      assert.equal(
        (await bob.query(`delete from ${table} where id = $1`, [items.aliceOwn])).rowCount,
        0,
      );
      await assert.rejects(
        db
          .as(people.alice)
          .query(`update ${table} set document_id = $2 where id = $1`, [
            items.aliceOwn,
            documents.bobShared,
          ]),
        { code: "42501" },
      );
      assert.equal(
        (await db.as(people.carol).query(`delete from ${table} where id = $1`, [items.carolShared]))
          .rowCount,
        1,
      );
      const left = await db.admin.query(`select count(*)::int as n from ${table} where id = $1`, [
        items.aliceOwn,
      ]);
      assert.equal(left.rows[0].n, 1);
    });
  });
}

describe("organisations and memberships", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  test("a user reads the organisations they are an active member of, and their own memberships", async () => {
    const expected = {
      alice: { organisations: ["aliceOrg"], memberships: [["aliceOrg", "active"]] },
      carol: { organisations: ["aliceOrg"], memberships: [["aliceOrg", "active"]] },
      dave: { organisations: [], memberships: [["aliceOrg", "suspended"]] },
      bob: { organisations: ["bobOrg"], memberships: [["bobOrg", "active"]] },
      anon: { organisations: [], memberships: [] },
    };
    const name = (id) =>
      id === people.aliceOrg ? "aliceOrg" : id === people.bobOrg ? "bobOrg" : id;
    for (const [viewer, { organisations, memberships }] of Object.entries(expected)) {
      const caller = db.as(viewer === "anon" ? null : people[viewer]);
      const orgs = await caller.rows("select id from organisations");
      assert.deepEqual(
        orgs.map((row) => name(row.id)),
        organisations,
        `${viewer}'s organisations`,
      );
      const members = await caller.rows("select org_id, user_id, status from organisation_members");
      assert.deepEqual(
        members.map((row) => [name(row.org_id), row.status]),
        memberships,
        `${viewer}'s memberships`,
      );
      for (const row of members) assert.equal(row.user_id, people[viewer]);
    }
  });

  test("neither table can be written through the REST interface", async () => {
    const alice = db.as(people.alice);
    await assert.rejects(alice.query("insert into organisations (name) values ('Mine')"), {
      code: "42501",
    });
    await assert.rejects(
      alice.query(
        "insert into organisation_members (org_id, user_id, status) values ($1, $2, 'active')",
        [people.bobOrg, people.alice],
      ),
      { code: "42501" },
    );
    const changes = [
      ["update organisations set name = 'Renamed' where id = $1", people.aliceOrg],
      ["update organisation_members set status = 'active' where user_id = $1", people.dave],
      ["update organisation_members set role = 'admin' where user_id = $1", people.alice],
      ["delete from organisation_members where user_id = $1", people.alice],
      ["delete from organisations where id = $1", people.aliceOrg],
    ];
    for (const [sql, param] of changes) {
      const result = await alice.query(sql, [param]).catch((error) => error);
      assert.ok(
        result.rowCount === 0 || result.code === "42501",
        `${sql} changed ${result.rowCount} rows`,
      );
    }
    const state = await db.admin.query(
      "select o.name, m.role, m.status from organisation_members m join organisations o on o.id = m.org_id " +
        "where m.user_id = any($1) order by o.name, m.user_id = $2 desc",
      [[people.alice, people.dave], people.alice],
    );
    assert.deepEqual(state.rows, [
      { name: "Alice Ltd", role: "owner", status: "active" },
      { name: "Alice Ltd", role: "member", status: "suspended" },
    ]);
  });

  test("the numbering counters and the helpers behind the functions are out of reach", async () => {
    const alice = db.as(people.alice);
    for (const sql of [
      "select * from private.document_counters",
      "select private.draw_document_number('user:x', 'Invoice', null)",
    ]) {
      await assert.rejects(alice.query(sql), { code: "42501" }, sql);
    }
  });
});
