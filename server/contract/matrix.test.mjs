import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pdfBytes, startServer } from "./harness.mjs";

// Who may do what to whose rows: an owner and a colleague in one organisation, a user alone, and
// a visitor with only the public key, each trying every verb on every table, every function and
// both buckets against the owner's rows and objects.
let server;
let owner;
let colleague;
let loner;
let visitor;
let organisation;
const ownerRows = {};

before(async () => {
  server = await startServer();
  owner = await server.orgUser("Owner Ltd");
  organisation = owner.orgId;
  colleague = await server.anonymousUser();
  loner = await server.anonymousUser();
  visitor = { client: server.client() };
  // Nothing in the application adds members yet; the database is the only way in.
  execFileSync("sqlite3", [
    join(server.dataDir, "corvane.db"),
    `INSERT INTO organisation_members (org_id, user_id, role, status) VALUES ('${organisation}', '${colleague.user.id}', 'member', 'active');`,
  ]);

  const own = { user_id: owner.user.id, organisation_id: organisation };
  const insert = async (table, row) => {
    const { data, error } = await owner.client.from(table).insert(row).select().single();
    assert.equal(error, null, `${table}: ${error?.message}`);
    return data;
  };
  ownerRows.clients = await insert("clients", { ...own, name: "Owner client" });
  ownerRows.products = await insert("products", {
    ...own,
    name: "Owner product",
    price: 3,
  });
  ownerRows.documents = await insert("documents", {
    ...own,
    type: "Invoice",
    total: 10,
  });
  ownerRows.document_items = await insert("document_items", {
    document_id: ownerRows.documents.id,
    name: "Line",
  });
  ownerRows.business_settings = await insert("business_settings", {
    ...own,
    business_name: "Owner Ltd",
  });
});
after(() => server?.stop());

const tables = ["clients", "products", "documents", "document_items", "business_settings"];
const actors = () => ({ colleague, loner, visitor });
// What each actor may do to the owner's rows.
const allowed = { colleague: true, loner: false, visitor: false };

describe("reads", () => {
  for (const table of tables) {
    test(`${table}: read, filter and count follow the organisation`, async () => {
      for (const [name, actor] of Object.entries(actors())) {
        const id = ownerRows[table].id;
        const all = await actor.client.from(table).select("id");
        assert.equal(all.error, null, `${name}: ${all.error?.message}`);
        assert.equal(
          all.data.some((row) => row.id === id),
          allowed[name],
          `${name} reading ${table}`,
        );
        const filtered = await actor.client
          .from(table)
          .select("id", { count: "exact" })
          .eq("id", id);
        assert.equal(filtered.count, allowed[name] ? 1 : 0, `${name} filtering ${table}`);
      }
    });
  }

  test("embedded items follow their document, in both directions", async () => {
    for (const [name, actor] of Object.entries(actors())) {
      const down = await actor.client
        .from("documents")
        .select("id, items:document_items(id)")
        .eq("id", ownerRows.documents.id);
      assert.equal(down.data.length, allowed[name] ? 1 : 0, name);
      if (allowed[name]) assert.equal(down.data[0].items.length, 1);
      const up = await actor.client
        .from("document_items")
        .select("id, documents(id)")
        .eq("id", ownerRows.document_items.id);
      assert.equal(up.data.length, allowed[name] ? 1 : 0, name);
    }
  });

  test("organisations and memberships: members see their organisation, nobody sees others", async () => {
    for (const [name, actor] of Object.entries(actors())) {
      const { data } = await actor.client.from("organisations").select("id");
      assert.deepEqual(
        data.map((row) => row.id),
        allowed[name] ? [organisation] : [],
        name,
      );
    }
  });
});

describe("writes", () => {
  for (const table of tables) {
    test(`${table}: updates and upserts reach the owner's row only for the colleague`, async () => {
      const column =
        table === "document_items" || table === "products" || table === "clients"
          ? "name"
          : table === "documents"
            ? "subject"
            : "business_name";
      for (const [name, actor] of Object.entries(actors())) {
        const value = `changed by ${name}`;
        const update = await actor.client
          .from(table)
          .update({ [column]: value })
          .eq("id", ownerRows[table].id)
          .select("id");
        assert.equal(update.data?.length ?? 0, allowed[name] ? 1 : 0, `${name} updating ${table}`);
        const upsert = await actor.client
          .from(table)
          .upsert({
            ...ownerRows[table],
            [column]: `${value} again`,
            created_at: undefined,
            updated_at: undefined,
          })
          .select("id");
        if (allowed[name]) {
          assert.equal(upsert.error, null, `${name} upserting ${table}: ${upsert.error?.message}`);
        } else {
          assert.ok(upsert.error, `${name} upserting ${table} must fail`);
        }
      }
      const { data } = await owner.client
        .from(table)
        .select(column)
        .eq("id", ownerRows[table].id)
        .single();
      assert.equal(data[column], "changed by colleague again");
    });
  }

  test("inserts may name only oneself, and only organisations one is an active member of", async () => {
    const cases = [
      ["colleague", colleague, { user_id: colleague.user.id, organisation_id: organisation }, true],
      ["colleague", colleague, { user_id: owner.user.id, organisation_id: organisation }, false],
      ["loner", loner, { user_id: loner.user.id, organisation_id: organisation }, false],
      ["loner", loner, { user_id: loner.user.id }, true],
      ["visitor", visitor, { name: "x" }, false],
    ];
    for (const [name, actor, row, ok] of cases) {
      const { error } = await actor.client.from("clients").insert({ name: "New", ...row });
      assert.equal(
        error === null,
        ok,
        `${name} inserting ${JSON.stringify(row)}: ${error?.message}`,
      );
      if (!ok) assert.match(error.code, /42501|PGRST301/);
    }
    for (const [name, actor] of Object.entries(actors())) {
      const { error } = await actor.client
        .from("document_items")
        .insert({ document_id: ownerRows.documents.id, name: name });
      assert.equal(error === null, allowed[name], `${name} adding a line to the owner's document`);
    }
  });

  test("deletes by the loner and the visitor reach nothing; the colleague may delete", async () => {
    for (const name of ["loner", "visitor"]) {
      for (const table of tables) {
        const { data } = await actors()
          [name].client.from(table)
          .delete()
          .eq("id", ownerRows[table].id)
          .select("id");
        assert.equal(data?.length ?? 0, 0, `${name} deleting from ${table}`);
      }
    }
    const { data } = await colleague.client
      .from("clients")
      .delete()
      .eq("id", ownerRows.clients.id)
      .select("id");
    assert.equal(data.length, 1);
  });
});

describe("functions and storage", () => {
  test("the colleague numbers in the organisation sequence; the loner has none; the visitor may not call", async () => {
    const draw = (actor, fn) => actor.client.rpc(fn, { doc_type: "Receipt", doc_prefix: null });
    assert.equal((await draw(owner, "next_document_number_org")).data, "REC-0001");
    assert.equal((await draw(colleague, "next_document_number_org")).data, "REC-0002");
    assert.ok((await draw(loner, "next_document_number_org")).error);
    assert.equal((await draw(loner, "next_document_number")).data, "REC-0001");
    assert.ok((await draw(visitor, "next_document_number")).error);
    assert.equal(
      (await colleague.client.rpc("ensure_organisation", { p_name: "Mine" })).data,
      organisation,
    );
    assert.notEqual(
      (await loner.client.rpc("ensure_organisation", { p_name: "Mine" })).data,
      organisation,
    );
    assert.ok((await visitor.client.rpc("ensure_organisation", { p_name: "Mine" })).error);
  });

  test("objects go only below one’s own id, for everyone; everyone reads public objects", async () => {
    for (const bucket of ["business-logos", "document-pdfs"]) {
      const type = bucket === "business-logos" ? "image/png" : "application/pdf";
      const bytes = pdfBytes();
      const { error } = await owner.client.storage
        .from(bucket)
        .upload(`${owner.user.id}/file`, bytes, { contentType: type });
      assert.equal(error, null, `${bucket}: ${error?.message}`);
      for (const [name, actor] of Object.entries(actors())) {
        const theirs = await actor.client.storage
          .from(bucket)
          .upload(`${owner.user.id}/file`, bytes, {
            contentType: type,
            upsert: true,
          });
        assert.ok(theirs.error, `${name} writing below the owner's id in ${bucket}`);
        const response = await fetch(
          actor.client.storage.from(bucket).getPublicUrl(`${owner.user.id}/file`).data.publicUrl,
        );
        assert.equal(response.status, 200, `${name} reading from ${bucket}`);
      }
    }
  });
});
