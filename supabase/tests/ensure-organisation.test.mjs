import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId, twoOrganisations } from "./database.mjs";

describe("ensure_organisation", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const ensure = async (user, name) =>
    (await db.as(user).rows("select ensure_organisation(p_name => $1) as id", [name]))[0].id;
  const organisationsOf = async (user) =>
    (
      await db.admin.query(
        "select o.id, o.name, o.created_by, m.role, m.status from organisations o " +
          "join organisation_members m on m.org_id = o.id where m.user_id = $1",
        [user],
      )
    ).rows;

  test("returns the organisation of an active member without creating one", async () => {
    for (const [who, expected] of [
      ["alice", people.aliceOrg],
      ["carol", people.aliceOrg],
      ["bob", people.bobOrg],
    ]) {
      assert.equal(await ensure(people[who], "Ignored"), expected, who);
    }
    const count = await db.admin.query("select count(*)::int as n from organisations");
    assert.equal(count.rows[0].n, 2);
  });

  for (const [given, stored] of [
    ["Shop & Co", "Shop & Co"],
    [null, "My Company"],
    ["", ""],
  ]) {
    test(`creates an organisation named ${JSON.stringify(stored)} for ${JSON.stringify(given)}, owned by the caller, once`, async () => {
      const user = newUserId();
      const id = await ensure(user, given);
      assert.deepEqual(await organisationsOf(user), [
        { id, name: stored, created_by: user, role: "owner", status: "active" },
      ]);
      assert.equal(await ensure(user, "Another"), id);
      assert.deepEqual(await db.as(user).rows("select id, name from organisations"), [
        { id, name: stored },
      ]);
    });
  }

  test("without p_name the organisation is called My Company", async () => {
    const user = newUserId();
    const [{ id }] = await db.as(user).rows("select ensure_organisation() as id");
    assert.deepEqual(await db.as(user).rows("select id, name from organisations"), [
      { id, name: "My Company" },
    ]);
  });

  test("a member who is no longer active gets an organisation of their own", async () => {
    const id = await ensure(people.dave, "Dave's");
    assert.notEqual(id, people.aliceOrg);
    assert.deepEqual(
      (await organisationsOf(people.dave)).map((row) => [row.name, row.status]).sort(),
      [
        ["Alice Ltd", "suspended"],
        ["Dave's", "active"],
      ],
    );
  });

  test("of several active memberships the oldest counts", async () => {
    const user = newUserId();
    await db.admin.query(
      "insert into organisation_members (org_id, user_id, status, created_at) values " +
        "($1, $3, 'active', '2024-05-01'), ($2, $3, 'active', '2024-01-01')",
      [people.aliceOrg, people.bobOrg, user],
    );
    assert.equal(await ensure(user, null), people.bobOrg);
  });

  test("first calls that overlap from several connections create one organisation", async () => {
    const user = newUserId();
    const results = await db.concurrently(
      6,
      user,
      "select ensure_organisation(p_name => 'Race') as id",
    );
    const ids = new Set(results.map((result) => result.rows[0].id));
    assert.equal(ids.size, 1);
    assert.deepEqual(
      (await organisationsOf(user)).map((row) => row.id),
      [...ids],
    );
  });

  test("only signed-in users may call it", async () => {
    await assert.rejects(db.as(null).query("select ensure_organisation(p_name => 'x')"), {
      code: "42501",
    });
    const count = await db.admin.query(
      "select count(*)::int as n from organisations where name = 'x'",
    );
    assert.equal(count.rows[0].n, 0);
  });
});
