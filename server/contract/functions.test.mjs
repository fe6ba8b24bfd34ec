import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { expectedTallies, sortedTallies, tallyRows } from "../../supabase/tests/tally-cases.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

describe("ensure_organisation", () => {
  test("creates one organisation with an active owner membership and returns it again later", async () => {
    const { client, user } = await server.anonymousUser();
    const first = await client.rpc("ensure_organisation", { p_name: "Acme Traders" });
    assert.equal(first.error, null);
    assert.equal(typeof first.data, "string");
    assert.ok(first.data.length > 0);

    const again = await client.rpc("ensure_organisation", { p_name: "Another Name" });
    assert.equal(again.error, null);
    assert.equal(again.data, first.data);

    const orgs = await client.from("organisations").select("id, name");
    assert.deepEqual(orgs.data, [{ id: first.data, name: "Acme Traders" }]);
    const members = await client
      .from("organisation_members")
      .select("org_id, user_id, status")
      .eq("status", "active");
    assert.deepEqual(members.data, [{ org_id: first.data, user_id: user.id, status: "active" }]);
  });

  test("concurrent first calls all get the same organisation", async () => {
    const { client } = await server.anonymousUser();
    const results = await Promise.all(
      Array.from({ length: 10 }, () => client.rpc("ensure_organisation", { p_name: "Race Ltd" })),
    );
    for (const { error } of results) assert.equal(error, null);
    assert.equal(new Set(results.map(({ data }) => data)).size, 1);
    const orgs = await client.from("organisations").select("id");
    assert.deepEqual(orgs.data, [{ id: results[0].data }]);
    const members = await client.from("organisation_members").select("org_id");
    assert.deepEqual(members.data, [{ org_id: results[0].data }]);
  });

  test("an empty name gives an organisation with an empty name", async () => {
    const { client } = await server.anonymousUser();
    const { data: id, error } = await client.rpc("ensure_organisation", { p_name: "" });
    assert.equal(error, null);
    const orgs = await client.from("organisations").select("id, name");
    assert.deepEqual(orgs.data, [{ id, name: "" }]);
  });

  test("memberships cannot be switched off or removed through REST", async () => {
    const { client, orgId } = await server.orgUser();
    await client.from("organisation_members").update({ status: "inactive" }).eq("org_id", orgId);
    await client.from("organisation_members").delete().eq("org_id", orgId);
    await client.from("organisations").delete().eq("id", orgId);
    const members = await client.from("organisation_members").select("org_id, status");
    assert.deepEqual(members.data, [{ org_id: orgId, status: "active" }]);
    const orgs = await client.from("organisations").select("id");
    assert.deepEqual(orgs.data, [{ id: orgId }]);
  });
});

describe("document numbering", () => {
  const draw = async (client, fn, type, prefix) => {
    const { data, error } = await client.rpc(fn, { doc_type: type, doc_prefix: prefix });
    assert.equal(error, null, `${fn}(${type}, ${prefix}): ${error?.message}`);
    return data;
  };

  // One sequence per owner scope and type; the prefix only shapes the text.
  const sequence = [
    ["Quote", "QQ", "QQ-0001"],
    ["Quote", "QQ", "QQ-0002"],
    ["Quote", null, "QUO-0003"],
    ["Invoice", null, "INV-0001"],
    ["Delivery Note", null, "DN-0001"],
    ["Receipt", null, "REC-0001"],
    ["Invoice", "ACME", "ACME-0002"],
    ["Receipt", "R", "R-0002"],
  ];
  for (const fn of ["next_document_number", "next_document_number_org"]) {
    test(`${fn}: prefix, hyphen, four digits; per type; the type's own prefix without one`, async () => {
      const { client } = fn.endsWith("_org")
        ? await server.orgUser()
        : await server.anonymousUser();
      for (const [type, prefix, expected] of sequence) {
        assert.equal(
          await draw(client, fn, type, prefix),
          expected,
          `${type} with prefix ${prefix}`,
        );
      }
    });

    test(`${fn}: 20 concurrent calls get 20 consecutive numbers`, async () => {
      const { client } = fn.endsWith("_org")
        ? await server.orgUser()
        : await server.anonymousUser();
      const numbers = await Promise.all(
        Array.from({ length: 20 }, () => draw(client, fn, "Invoice", "C")),
      );
      const expected = Array.from({ length: 20 }, (_, i) => `C-${String(i + 1).padStart(4, "0")}`);
      assert.deepEqual([...numbers].sort(), expected);
    });
  }

  test("each user (and each organisation) counts on its own, also when drawing at once", async () => {
    const users = [
      await server.anonymousUser(),
      await server.anonymousUser(),
      await server.orgUser(),
      await server.orgUser(),
    ];
    const fnOf = (user) => (user.orgId ? "next_document_number_org" : "next_document_number");
    const drawn = await Promise.all(
      users.map((user) =>
        Promise.all(Array.from({ length: 5 }, () => draw(user.client, fnOf(user), "Quote", null))),
      ),
    );
    for (const numbers of drawn) {
      assert.deepEqual([...numbers].sort(), [
        "QUO-0001",
        "QUO-0002",
        "QUO-0003",
        "QUO-0004",
        "QUO-0005",
      ]);
    }
  });
});

describe("count_documents", () => {
  test("counts the documents the caller may read, by type, in one call", async () => {
    const owner = await server.anonymousUser();
    const other = await server.anonymousUser();
    const insert = (who, types) =>
      who.client
        .from("documents")
        .insert(types.map((type) => ({ user_id: who.user.id, type, status: "draft" })))
        .throwOnError();
    await insert(owner, ["Invoice", "Invoice", "Quote"]);
    await insert(other, ["Receipt"]);
    assert.deepEqual((await owner.client.rpc("count_documents").throwOnError()).data, {
      Invoice: 2,
      Quote: 1,
    });
    assert.deepEqual((await other.client.rpc("count_documents").throwOnError()).data, {
      Receipt: 1,
    });
    const newcomer = await server.anonymousUser();
    assert.deepEqual((await newcomer.client.rpc("count_documents").throwOnError()).data, {});
  });
});

describe("document_tallies", () => {
  test("counts the caller's documents by type, status, month and currency, with the newest", async () => {
    const owner = await server.anonymousUser();
    await owner.client.from("documents").insert(tallyRows(owner.user.id)).throwOnError();
    const { data } = await owner.client.rpc("document_tallies").throwOnError();
    assert.deepEqual(sortedTallies(data), expectedTallies);
    const stranger = await server.anonymousUser();
    assert.deepEqual((await stranger.client.rpc("document_tallies").throwOnError()).data, []);
  });
});

describe("unknown functions", () => {
  test("a function that does not exist gives 42883", async () => {
    const { client } = await server.anonymousUser();
    const { data, error } = await client.rpc("no_such_function", { p_name: "x" });
    assert.equal(data, null);
    assert.equal(error?.code, "42883");
  });
});
