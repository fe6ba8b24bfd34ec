import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { createClient } from "@supabase/supabase-js";
import { pngBytes, signJwt, startServer } from "./harness.mjs";

let server;
let a; // owner of the rows under attack
let b; // the other user, in another organisation
const rowsOfA = {};

before(async () => {
  server = await startServer();
  a = await server.orgUser("Org A");
  b = await server.orgUser("Org B");
  assert.notEqual(a.orgId, b.orgId);

  const owner = { user_id: a.user.id, organisation_id: a.orgId };
  const insert = async (table, row) => {
    const { data, error } = await a.client
      .from(table)
      .insert({ ...owner, ...row })
      .select()
      .single();
    assert.equal(error, null, `${table}: ${error?.message}`);
    return data;
  };
  rowsOfA.clients = await insert("clients", { name: "A client" });
  rowsOfA.products = await insert("products", {
    name: "A product",
    price: 5,
    track_stock: false,
  });
  rowsOfA.documents = await insert("documents", {
    type: "Invoice",
    date: "2024-01-01",
    status: "draft",
    total: 10,
    currency_symbol: "$",
    subject: "A doc",
  });
  rowsOfA.recurring_schedules = await insert("recurring_schedules", {
    template_document_id: rowsOfA.documents.id,
    start_date: "2024-01-15",
    next_date: "2024-01-15",
  });
  rowsOfA.business_settings = await insert("business_settings", {
    business_name: "A business",
  });
  const item = await a.client
    .from("document_items")
    .insert({
      document_id: rowsOfA.documents.id,
      name: "A item",
      price: 10,
      quantity: 1,
      sort_order: 0,
    })
    .select()
    .single();
  assert.equal(item.error, null);
  rowsOfA.document_items = item.data;

  const upload = await a.client.storage
    .from("business-logos")
    .upload(`${a.user.id}/logo.png`, pngBytes(100), {
      contentType: "image/png",
    });
  assert.equal(upload.error, null);
});
after(() => server?.stop());

const ownedTables = [
  "clients",
  "products",
  "documents",
  "document_items",
  "recurring_schedules",
  "business_settings",
];

async function rowOfAStillIntact(table) {
  const { data, error } = await a.client
    .from(table)
    .select("*")
    .eq("id", rowsOfA[table].id)
    .single();
  assert.equal(error, null, `${table}: A still reads its row`);
  assert.deepEqual(data, rowsOfA[table], `${table}: A's row unchanged`);
}

describe("reads", () => {
  for (const table of ownedTables) {
    test(`${table}: B sees none of A's rows, A sees them`, async () => {
      const id = rowsOfA[table].id;
      const mine = await a.client.from(table).select("id").eq("id", id);
      assert.deepEqual(mine.data, [{ id }]);

      const all = await b.client.from(table).select("*");
      assert.equal(all.error, null);
      assert.deepEqual(all.data, [], "B owns no rows here, so B reads none");
      const byId = await b.client.from(table).select("*").eq("id", id).single();
      assert.equal(byId.error?.code, "PGRST116");
    });
  }

  test("embedding does not leak items across owners", async () => {
    const embedded = await b.client
      .from("document_items")
      .select("*")
      .eq("document_id", rowsOfA.documents.id);
    assert.deepEqual(embedded.data, []);
    const docs = await b.client.from("documents").select("*, items:document_items(*)");
    assert.deepEqual(docs.data, []);
  });

  test("organisations and memberships: each user sees only their own", async () => {
    for (const [user, orgId] of [
      [a, a.orgId],
      [b, b.orgId],
    ]) {
      const orgs = await user.client.from("organisations").select("id");
      assert.deepEqual(orgs.data, [{ id: orgId }]);
      const members = await user.client.from("organisation_members").select("org_id, user_id");
      assert.deepEqual(members.data, [{ org_id: orgId, user_id: user.user.id }]);
    }
  });
});

describe("writes to the other user's rows", () => {
  const changes = {
    clients: { name: "hacked" },
    products: { price: 0 },
    documents: { total: 0 },
    document_items: { name: "hacked" },
    recurring_schedules: { paused: true },
    business_settings: { business_name: "hacked" },
  };
  for (const table of ownedTables) {
    test(`${table}: B's update and delete leave A's row untouched`, async () => {
      const id = rowsOfA[table].id;
      const byId = await b.client.from(table).update(changes[table]).eq("id", id).select();
      assert.ok(byId.error || byId.data.length === 0, "no row updated");
      const everything = await b.client
        .from(table)
        .update(changes[table])
        .neq("id", "none")
        .select();
      assert.ok(everything.error || everything.data.length === 0, "no row updated");
      await b.client.from(table).delete().eq("id", id);
      await b.client.from(table).delete().neq("id", "none");
      await rowOfAStillIntact(table);
    });
  }
});

describe("inserts that name another owner", () => {
  const refused = [
    ["clients", "A's user id", () => ({ user_id: a.user.id, name: "planted" })],
    [
      "clients",
      "A's organisation",
      () => ({ user_id: b.user.id, organisation_id: a.orgId, name: "planted" }),
    ],
    [
      "products",
      "A's user id and organisation",
      () => ({
        user_id: a.user.id,
        organisation_id: a.orgId,
        name: "planted",
        price: 1,
      }),
    ],
    [
      "documents",
      "A's organisation",
      () => ({
        user_id: b.user.id,
        organisation_id: a.orgId,
        type: "Quote",
        date: "2024-01-01",
        status: "draft",
        total: 1,
        currency_symbol: "$",
      }),
    ],
    ["business_settings", "A's user id", () => ({ user_id: a.user.id, business_name: "planted" })],
    [
      "document_items",
      "A's document",
      () => ({
        document_id: rowsOfA.documents.id,
        name: "planted",
        price: 1,
        quantity: 1,
        sort_order: 1,
      }),
    ],
  ];
  for (const [table, naming, row] of refused) {
    test(`${table}: a row naming ${naming} is refused with 42501`, async () => {
      const { data, error } = await b.client.from(table).insert(row()).select();
      assert.equal(data, null);
      assert.equal(error?.code, "42501");
      await rowOfAStillIntact(table);
      const seenByA = await a.client.from(table).select("id");
      assert.equal(seenByA.data.length, 1, "nothing new appeared for A");
    });
  }

  test("upsert of business settings on A's user_id is refused", async () => {
    const { error } = await b.client
      .from("business_settings")
      .upsert({ user_id: a.user.id, business_name: "hijacked" }, { onConflict: "user_id" });
    assert.ok(error, "upsert must fail");
    await rowOfAStillIntact("business_settings");
  });

  test("organisation rows are read-only: B cannot join A's organisation", async () => {
    const join = await b.client
      .from("organisation_members")
      .insert({ org_id: a.orgId, user_id: b.user.id, status: "active" });
    assert.ok(join.error, "membership insert must fail");
    const org = await b.client.from("organisations").insert({ name: "planted" });
    assert.ok(org.error, "organisation insert must fail");
    const { data } = await a.client.from("organisation_members").select("user_id");
    assert.deepEqual(data, [{ user_id: a.user.id }]);
  });

  test("B may insert rows that name B and B's organisation", async () => {
    const { data, error } = await b.client
      .from("clients")
      .insert({
        user_id: b.user.id,
        organisation_id: b.orgId,
        name: "B client",
      })
      .select("name")
      .single();
    assert.equal(error, null);
    assert.deepEqual(data, { name: "B client" });
    await b.client.from("clients").delete().eq("name", "B client");
  });
});

describe("updates that would hand a row to A", () => {
  let clientOfB;
  let itemOfB;
  before(async () => {
    const owner = { user_id: b.user.id, organisation_id: b.orgId };
    clientOfB = (
      await b.client
        .from("clients")
        .insert({ ...owner, name: "mine" })
        .select()
        .single()
    ).data;
    const doc = await b.client
      .from("documents")
      .insert({
        ...owner,
        type: "Quote",
        date: "2024-01-01",
        status: "draft",
        total: 1,
        currency_symbol: "$",
      })
      .select()
      .single();
    itemOfB = (
      await b.client
        .from("document_items")
        .insert({
          document_id: doc.data.id,
          name: "mine",
          price: 1,
          quantity: 1,
          sort_order: 0,
        })
        .select()
        .single()
    ).data;
  });

  const moves = [
    ["clients", "user_id", () => clientOfB, () => ({ user_id: a.user.id })],
    ["clients", "organisation_id", () => clientOfB, () => ({ organisation_id: a.orgId })],
    ["document_items", "document_id", () => itemOfB, () => ({ document_id: rowsOfA.documents.id })],
  ];
  for (const [table, column, row, change] of moves) {
    test(`${table}: setting ${column} to A's is refused with 42501`, async () => {
      const { error } = await b.client.from(table).update(change()).eq("id", row().id);
      assert.equal(error?.code, "42501");
      const still = await b.client.from(table).select("*").eq("id", row().id).single();
      assert.deepEqual(still.data, row());
      const seenByA = await a.client.from(table).select("id").eq("id", row().id);
      assert.deepEqual(seenByA.data, []);
    });
  }
});

describe("storage", () => {
  const path = () => `${a.user.id}/logo.png`;

  test("B cannot upload below A's user id", async () => {
    const { error } = await b.client.storage
      .from("business-logos")
      .upload(`${a.user.id}/planted.png`, pngBytes(10), {
        contentType: "image/png",
      });
    assert.ok(error, "upload must fail");
    const res = await fetch(
      b.client.storage.from("business-logos").getPublicUrl(`${a.user.id}/planted.png`).data
        .publicUrl,
    );
    assert.equal(res.ok, false);
  });

  test("B cannot overwrite A's object, raw or multipart", async () => {
    for (const body of [pngBytes(20), new Blob([pngBytes(20)], { type: "image/png" })]) {
      const { error } = await b.client.storage
        .from("business-logos")
        .upload(path(), body, { contentType: "image/png", upsert: true });
      assert.ok(error, "overwrite must fail");
    }
    const res = await fetch(
      a.client.storage.from("business-logos").getPublicUrl(path()).data.publicUrl,
    );
    assert.deepEqual(Buffer.from(await res.arrayBuffer()), pngBytes(100));
  });

  test("without a session nothing can be uploaded", async () => {
    const { error } = await server
      .client()
      .storage.from("document-pdfs")
      .upload(`${a.user.id}/anon.pdf`, Buffer.from("%PDF-1.4\n"), {
        contentType: "application/pdf",
      });
    assert.ok(error, "upload must fail");
  });
});

describe("sessions and tokens", () => {
  test("without a session: no rows, no inserts, no functions", async () => {
    const anon = server.client();
    const read = await anon.from("clients").select("*");
    assert.ok(read.error || read.data.length === 0, "no rows for the anonymous key");
    const insert = await anon.from("clients").insert({ user_id: a.user.id, name: "anon" });
    assert.ok(insert.error, "insert must fail");
    for (const [fn, args] of [
      ["ensure_organisation", { p_name: "anon" }],
      ["next_document_number", { doc_type: "Quote", doc_prefix: null }],
    ]) {
      const { error } = await anon.rpc(fn, args);
      assert.ok(error, `${fn} must fail`);
    }
  });

  const now = Math.floor(Date.now() / 1000);
  const claims = () => ({
    sub: a.user.id,
    role: "authenticated",
    aud: "authenticated",
    iat: now,
    exp: now + 3600,
  });
  const forgeries = [
    ["signed with another key", () => signJwt(claims(), randomBytes(32))],
    ["signed with the anon key as secret", () => signJwt(claims(), server.anonKey)],
    ['with alg "none"', () => signJwt(claims(), null, "none")],
    [
      "that expired, though signed with the server’s own secret",
      () =>
        signJwt(
          { ...claims(), iat: now - 7200, exp: now - 10 },
          readFileSync(join(server.dataDir, "jwt-secret")),
        ),
    ],
    [
      "with a valid token’s signature on changed claims",
      async () => {
        const real = (await b.client.auth.getSession()).data.session.access_token;
        const [header, , signature] = real.split(".");
        return `${header}.${Buffer.from(JSON.stringify(claims())).toString("base64url")}.${signature}`;
      },
    ],
  ];
  for (const [title, forge] of forgeries) {
    test(`a token ${title} is refused with 401`, async () => {
      const token = await forge();
      const forged = createClient(server.url, server.anonKey, {
        accessToken: async () => token,
      });
      const read = await forged.from("clients").select("*");
      assert.equal(read.status, 401);
      assert.equal(read.data, null);
      const upload = await forged.storage
        .from("business-logos")
        .upload(`${a.user.id}/forged.png`, pngBytes(10), {
          contentType: "image/png",
        });
      assert.ok(upload.error, "upload must fail");
      const user = await server.client().auth.getUser(token);
      assert.ok([401, 403].includes(user.error?.status), `getUser status ${user.error?.status}`);
    });
  }
});
