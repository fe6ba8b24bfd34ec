import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { Database, newUserId, twoOrganisations } from "./database.mjs";
import { expectedTallies, sortedTallies, tallyRows } from "./tally-cases.mjs";

// Years of documents for several owners: the reads of one list or one count must reach the
// caller's documents of one type through an index, not read everyone's.
let db;
let people;
before(async () => {
  db = await Database.create();
  people = await twoOrganisations(db);
  const owners = [
    [people.alice, null],
    [people.carol, people.aliceOrg],
    [people.bob, people.bobOrg],
    [people.dave, null],
  ];
  const documents = (owner, organisation, count) =>
    db.admin.query(
      `insert into documents (user_id, organisation_id, type, status, created_at)
       select coalesce($1, md5((n % 50)::text)::uuid), $2,
              (array['Quote', 'Invoice', 'Delivery Note', 'Receipt'])[1 + n % 4], 'sent',
              now() - n * interval '1 hour'
       from generate_series(1, $3) as n`,
      [owner, organisation, count],
    );
  for (const [owner, organisation] of owners) await documents(owner, organisation, 2000);
  // Fifty other businesses, for a table the size of a hosted project's.
  await documents(null, null, 50_000);
  await db.admin.query("analyze documents");
  await db.admin.query("analyze document_events");
});
after(() => db?.close());

// The names of the indexes a plan reads a table through, and whether it reads the whole table.
function tableAccess(plan, table) {
  const indexes = new Set();
  let wholeTable = false;
  const visit = (node) => {
    if (node["Relation Name"] === table && node["Node Type"] === "Seq Scan") wholeTable = true;
    if (node["Index Name"]?.startsWith(`${table}_`)) indexes.add(node["Index Name"]);
    for (const child of node.Plans ?? []) visit(child);
  };
  visit(plan);
  return { indexes: [...indexes].sort(), wholeTable };
}

async function planOf(sql, params, table = "documents") {
  const [row] = await db.as(people.alice).rows(`explain (format json) ${sql}`, params);
  return tableAccess(row["QUERY PLAN"][0].Plan, table);
}

test("a list of one type and its count read the owner's and the organisation's documents of that type by index", async () => {
  for (const sql of [
    "select * from documents where type = $1 order by created_at desc",
    "select count(*) from documents where type = $1",
  ]) {
    assert.deepEqual(await planOf(sql, ["Invoice"]), {
      indexes: ["documents_org_type", "documents_user_type"],
      wholeTable: false,
    });
  }
});

test("one kind of history entry, such as the reminders sent, is read by index", async () => {
  // Which of the two the planner takes depends on what it knows of the rows; either reads only
  // the entries of that kind.
  const sql = "select document_id, field from document_events where action = $1";
  const access = await planOf(sql, ["reminder sent"], "document_events");
  assert.equal(access.wholeTable, false);
  assert.ok(access.indexes.length > 0, "no index read");
  for (const index of access.indexes) {
    assert.ok(["document_events_org_action", "document_events_user_action"].includes(index), index);
  }
});

test("one call counts the documents of each type that the caller may read", async () => {
  const counts = async (user) =>
    (await db.as(user).rows("select public.count_documents() as counts"))[0].counts;
  // Alice's own and her colleague Carol's; Dave, whose membership is suspended, only his own.
  assert.deepEqual(await counts(people.alice), {
    Quote: 1000,
    Invoice: 1000,
    "Delivery Note": 1000,
    Receipt: 1000,
  });
  assert.deepEqual(await counts(people.dave), {
    Quote: 500,
    Invoice: 500,
    "Delivery Note": 500,
    Receipt: 500,
  });
});

test("document_tallies counts the caller's documents by type, status, month and currency, with the newest", async () => {
  const owner = newUserId();
  const rows = tallyRows(owner);
  const columns = Object.keys(rows[0]).join(", ");
  await db
    .as(owner)
    .rows(
      `insert into documents (${columns}) select ${columns} from json_populate_recordset(null::documents, $1)`,
      [JSON.stringify(rows)],
    );
  const tallies = async (user) =>
    (await db.as(user).rows("select public.document_tallies() as tallies"))[0].tallies;
  assert.deepEqual(sortedTallies(await tallies(owner)), expectedTallies);
  assert.deepEqual(await tallies(newUserId()), []);
});
