import assert from "node:assert/strict";
import net from "node:net";
import { after, before, describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { authHeaders, startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

const json = (headers) => ({ ...headers, "content-type": "application/json" });

async function assertAlive() {
  const health = await server.raw({ path: "/auth/v1/health" });
  assert.equal(health.status, 200, "the server still answers");
}

describe("a value nested 60,000 deep", () => {
  const deep = (value) => `${"[".repeat(60_000)}${value}${"]".repeat(60_000)}`;

  test("is refused with 400 by tables, functions and sign-up alike, and the server lives on", async () => {
    const { session } = await server.anonymousUser();
    const headers = json(authHeaders(server, session.access_token));
    const cases = [
      ["POST", "/rest/v1/documents", `{"total": ${deep(1)}}`, headers],
      [
        "PATCH",
        "/rest/v1/documents?id=eq.00000000-0000-4000-8000-000000000001",
        `{"date": ${deep('"x"')}}`,
        headers,
      ],
      ["POST", "/rest/v1/rpc/next_document_number", `{"doc_type": ${deep(true)}}`, headers],
      ["POST", "/auth/v1/signup", `{"email": ${deep(0)}}`, json({ apikey: server.anonKey })],
    ];
    for (const [method, path, body, caseHeaders] of cases) {
      const answer = await server.raw({ method, path, headers: caseHeaders, body });
      assert.equal(answer.status, 400, `${method} ${path}: ${answer.body}`);
      assert.ok(answer.body.length < 1000, `${method} ${path} echoed ${answer.body.length} bytes`);
      assert.match(answer.json().message ?? answer.json().msg, /nested/);
      await assertAlive();
    }
  });
});

describe("embeds and the size of an answer", () => {
  let headers;
  let documentId;
  before(async () => {
    const { client, user, session } = await server.anonymousUser();
    headers = authHeaders(server, session.access_token);
    const { data, error } = await client
      .from("documents")
      .insert({ user_id: user.id, type: "Quote", date: "2026-12-01", status: "draft", total: 0 })
      .select()
      .single();
    assert.equal(error, null);
    documentId = data.id;
    const items = Array.from({ length: 1200 }, (_, i) => ({
      document_id: data.id,
      sort_order: i,
      name: `Item ${i} ${"x".repeat(120)}`,
      price: i,
    }));
    assert.equal((await client.from("document_items").insert(items)).error, null);
  });

  test("a document with its items and their document is answered; one level deeper is refused", async () => {
    const read = (select) =>
      server.raw({ path: `/rest/v1/documents?select=${encodeURIComponent(select)}`, headers });
    const twoLevels = await read("id,items:document_items(id,documents(id))");
    assert.equal(twoLevels.status, 200);
    assert.equal(twoLevels.json()[0].items.length, 1200);

    const threeLevels = await read(
      "id,items:document_items(id,documents(id,items:document_items(id)))",
    );
    assert.equal(threeLevels.status, 400);
    assert.deepEqual(Object.keys(threeLevels.json()).sort(), [
      "code",
      "details",
      "hint",
      "message",
    ]);
    assert.equal(threeLevels.json().code, "PGRST100");
  });

  test("an answer that repeats every item under every item is refused, and the server lives on", async () => {
    // 1,200 items, each with its document and all 1,200 items again: 1.44 million item copies.
    const select = "*,documents(*,items:document_items(*))";
    const answer = await server.raw({
      path: `/rest/v1/document_items?document_id=eq.${documentId}&select=${encodeURIComponent(select)}`,
      headers,
    });
    assert.equal(answer.status, 500, answer.body.subarray(0, 300).toString());
    assert.equal(answer.json().code, "54000");
    await assertAlive();
    const normal = await server.raw({
      path: `/rest/v1/documents?select=*,items:document_items(*)`,
      headers,
    });
    assert.equal(normal.status, 200);
  });
});

test("an empty or unknown conflict column is refused and leaves existing rows alone", async () => {
  const { client, user, session } = await server.anonymousUser();
  assert.equal(
    (await client.from("clients").insert({ user_id: user.id, name: "oldest" })).error,
    null,
  );
  for (const onConflict of ["", ",", "nope", "name"]) {
    const answer = await server.raw({
      method: "POST",
      path: `/rest/v1/clients?on_conflict=${onConflict}`,
      headers: json({
        ...authHeaders(server, session.access_token),
        prefer: "resolution=merge-duplicates",
      }),
      body: JSON.stringify({ name: "new" }),
    });
    assert.equal(answer.status, 400, `on_conflict=${onConflict}: ${answer.body}`);
  }
  const { data } = await client.from("clients").select("name");
  assert.deepEqual(data, [{ name: "oldest" }]);
});

test("numbers outside the 32-bit integer range are refused with 22003, never wrapped", async () => {
  const { client, user, session } = await server.anonymousUser();
  const headers = json({
    ...authHeaders(server, session.access_token),
    prefer: "return=representation",
  });
  const { data: document } = await client
    .from("documents")
    .insert({ user_id: user.id, type: "Quote", date: "2026-12-01", status: "draft", total: 0 })
    .select()
    .single();
  const cases = [
    ["2147483647", 201, 2147483647],
    ["-2147483648", 201, -2147483648],
    ["2147483648", 400],
    ["-2147483649", 400],
    ["9223372036854775808", 400],
    ["18446744073709551615", 400],
    ["1e300", 400],
    ['"99999999999999999999999999999999999999"', 400],
  ];
  for (const [sortOrder, status, stored] of cases) {
    const answer = await server.raw({
      method: "POST",
      path: "/rest/v1/document_items",
      headers,
      body: `{"document_id": "${document.id}", "sort_order": ${sortOrder}}`,
    });
    assert.equal(answer.status, status, `sort_order ${sortOrder}: ${answer.body}`);
    if (status === 201) assert.equal(answer.json()[0].sort_order, stored);
    else assert.equal(answer.json().code, "22003", `sort_order ${sortOrder}`);
  }
  const filter = await server.raw({
    path: "/rest/v1/document_items?sort_order=eq.4294967296",
    headers,
  });
  assert.equal(filter.json().code, "22003");
});

test("emails with control characters are refused at sign-up and at an email change", async () => {
  const { client } = await server.anonymousUser();
  for (const email of [
    "x@example.com\u0000tail",
    "x@exam\u0007ple.com",
    "x\u001b@example.com",
    "x@example.com\u007f",
  ]) {
    const signUp = await server.client().auth.signUp({ email, password: "secret-pass" });
    assert.equal(signUp.error?.status, 400, JSON.stringify(email));
    const change = await client.auth.updateUser({ email });
    assert.equal(change.error?.status, 400, JSON.stringify(email));
  }
  const plain = await server
    .client()
    .auth.signUp({ email: "x@example.com", password: "secret-pass" });
  assert.equal(plain.error, null, "no account was made under the address with a control character");
});

test("a stop does not wait long for a request that is still running", async () => {
  const own = await startServer();
  // A body that is still arriving holds its request open for up to a minute.
  const socket = net.connect(own.port, "127.0.0.1");
  socket.on("error", () => {});
  await new Promise((resolve) => socket.on("connect", resolve));
  socket.write(
    `POST /rest/v1/clients HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: ${own.anonKey}\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{`,
  );
  let dribbling = true;
  const dribble = (async () => {
    while (dribbling && !socket.destroyed) {
      socket.write(" ");
      await sleep(300);
    }
  })();
  await sleep(500);
  const started = Date.now();
  try {
    await own.stop(); // fails when the server ignores SIGTERM for 5 s
  } finally {
    dribbling = false;
    socket.destroy();
    await dribble;
  }
  assert.ok(Date.now() - started < 5000);
});
