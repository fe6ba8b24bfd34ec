import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId, twoOrganisations } from "./database.mjs";

const personal = "select next_document_number(doc_type => $1, doc_prefix => $2) as number";
const shared = "select next_document_number_org(doc_type => $1, doc_prefix => $2) as number";

describe("document numbering", () => {
  let db;
  before(async () => {
    db = await Database.create();
  });
  after(() => db.close());

  const draw = async (user, sql, type, prefix = null) =>
    (await db.as(user).rows(sql, [type, prefix]))[0].number;

  test("a number is the prefix, or the type's own when it is null or blank, a hyphen and four digits", async () => {
    const user = newUserId();
    const cases = [
      ["Quote", null, "QUO-0001"],
      ["Quote", "QQ", "QQ-0002"],
      ["Quote", "", "QUO-0003"],
      ["Quote", " \t ", "QUO-0004"],
      ["Invoice", null, "INV-0001"],
      ["Invoice", " AB", " AB-0002"],
      ["Delivery Note", null, "DN-0001"],
      ["Receipt", "R", "R-0001"],
    ];
    for (const [type, prefix, expected] of cases) {
      assert.equal(
        await draw(user, personal, type, prefix),
        expected,
        `${type} with ${JSON.stringify(prefix)}`,
      );
    }
    const omitted = await db
      .as(user)
      .rows("select next_document_number(doc_type => 'Receipt') as number");
    assert.equal(omitted[0].number, "REC-0002");
  });

  test("past 9999 a number keeps every digit", async () => {
    const user = newUserId();
    await db.admin.query("insert into private.document_counters values ($1, 'Invoice', 9998)", [
      `user:${user}`,
    ]);
    assert.equal(await draw(user, personal, "Invoice"), "INV-9999");
    assert.equal(await draw(user, personal, "Invoice"), "INV-10000");
  });

  test("an unknown document type is refused and counts nothing", async () => {
    const people = await twoOrganisations(db);
    for (const sql of [personal, shared]) {
      for (const [type, message] of [
        ["Memo", 'Unknown document type "Memo"'],
        ["invoice", 'Unknown document type "invoice"'],
        [null, 'Unknown document type ""'],
      ]) {
        await assert.rejects(db.as(people.alice).query(sql, [type, "X"]), {
          code: "22023",
          message,
        });
      }
    }
    const counters = await db.admin.query(
      "select count(*)::int as n from private.document_counters where scope = any($1)",
      [[`user:${people.alice}`, `org:${people.aliceOrg}`]],
    );
    assert.equal(counters.rows[0].n, 0);
  });

  test("each user and each organisation counts on its own; members share their organisation's", async () => {
    const people = await twoOrganisations(db);
    const steps = [
      ["alice", personal, "INV-0001"],
      ["carol", personal, "INV-0001"],
      ["alice", shared, "INV-0001"],
      ["carol", shared, "INV-0002"],
      ["bob", shared, "INV-0001"],
      ["alice", personal, "INV-0002"],
      ["alice", shared, "INV-0003"],
    ];
    for (const [who, sql, expected] of steps) {
      assert.equal(
        await draw(people[who], sql, "Invoice"),
        expected,
        `${who} ${sql === shared ? "org" : "own"}`,
      );
    }
  });

  test("the organisation form fails for a caller without an active membership", async () => {
    const people = await twoOrganisations(db);
    for (const user of [people.dave, newUserId()]) {
      await assert.rejects(db.as(user).query(shared, ["Quote", null]), {
        code: "P0001",
        message: "You are not an active member of an organisation",
      });
    }
  });

  test("the organisation form counts for the caller's oldest active membership", async () => {
    const people = await twoOrganisations(db);
    const user = newUserId();
    await db.admin.query(
      "insert into organisation_members (org_id, user_id, status, created_at) values " +
        "($1, $3, 'active', '2024-05-01'), ($2, $3, 'active', '2024-01-01')",
      [people.aliceOrg, people.bobOrg, user],
    );
    assert.equal(await draw(user, shared, "Quote"), "QUO-0001");
    assert.equal(await draw(people.bob, shared, "Quote"), "QUO-0002");
  });

  test("only signed-in users may call the numbering functions", async () => {
    for (const sql of [personal, shared]) {
      await assert.rejects(db.as(null).query(sql, ["Invoice", null]), { code: "42501" });
    }
  });

  const expectedNumbers = (prefix, count) =>
    Array.from({ length: count }, (_, i) => `${prefix}-${String(i + 1).padStart(4, "0")}`);

  test("calls that overlap in open transactions get different numbers", async () => {
    const people = await twoOrganisations(db);
    const user = newUserId();
    const own = await db.concurrently(6, user, personal, ["Quote", null]);
    assert.deepEqual(own.map((result) => result.rows[0].number).sort(), expectedNumbers("QUO", 6));

    const org = await Promise.all([
      db.concurrently(4, people.alice, shared, ["Quote", null]),
      db.concurrently(4, people.carol, shared, ["Quote", null]),
    ]);
    assert.deepEqual(
      org
        .flat()
        .map((result) => result.rows[0].number)
        .sort(),
      expectedNumbers("QUO", 8),
    );
  });

  test("many calls from several connections at once draw each number exactly once", async () => {
    const people = await twoOrganisations(db);
    const perConnection = 15;
    const run = (user, sql) =>
      (async () => {
        const numbers = [];
        for (let i = 0; i < perConnection; i += 1)
          numbers.push(await draw(user, sql, "Delivery Note"));
        return numbers;
      })();
    const own = await Promise.all([1, 2, 3, 4].map(() => run(people.bob, personal)));
    assert.deepEqual(own.flat().sort(), expectedNumbers("DN", 4 * perConnection));
    const org = await Promise.all(
      [people.alice, people.carol, people.alice, people.carol].map((u) => run(u, shared)),
    );
    assert.deepEqual(org.flat().sort(), expectedNumbers("DN", 4 * perConnection));
  });
});
