import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer({ extraArgs: ["--allow-host", "office-pc"] });
});
after(() => server?.stop());

const health = "/auth/v1/health";

describe("host names", () => {
  const cases = [
    ["127.0.0.1", 200],
    ["localhost", 200],
    ["[::1]", 200],
    ["office-pc", 200],
    ["rebound.example", 421],
    ["localhost.rebound.example", 421],
  ];
  for (const [name, status] of cases) {
    test(`a request addressed to ${name} is answered ${status}`, async () => {
      const answer = await server.raw({
        path: health,
        headers: { host: `${name}:${server.port}` },
      });
      assert.equal(answer.status, status);
      if (status !== 200) assert.match(answer.json().message, /host/);
    });
  }
});

describe("origins", () => {
  const signUp = (origin) =>
    server.raw({
      method: "POST",
      path: "/auth/v1/signup",
      headers: {
        apikey: server.anonKey,
        "content-type": "application/json",
        ...(origin && { origin }),
      },
      body: "{}",
    });

  test("a page of another origin can neither write nor read, by preflight or by a simple request", async () => {
    for (const origin of [
      "https://attacker.example",
      "null",
      `http://127.0.0.1:${server.port + 1}`,
      "corvane://app",
    ]) {
      const write = await signUp(origin);
      assert.equal(write.status, 403, origin);
      assert.match(write.json().message, /origin/);
      const preflight = await server.raw({
        method: "OPTIONS",
        path: "/rest/v1/clients",
        headers: { origin, "access-control-request-method": "POST" },
      });
      assert.equal(preflight.headers["access-control-allow-origin"], undefined, origin);
      const read = await server.raw({
        path: "/rest/v1/",
        headers: { origin, apikey: server.anonKey },
      });
      assert.equal(read.headers["access-control-allow-origin"], undefined, origin);
    }
  });

  test("the server’s own pages, under each of its names, and programs without an origin may write", async () => {
    for (const origin of [
      `http://127.0.0.1:${server.port}`,
      `http://localhost:${server.port}`,
      `http://office-pc:${server.port}`,
    ]) {
      const preflight = await server.raw({
        method: "OPTIONS",
        path: "/auth/v1/signup",
        headers: { origin, "access-control-request-method": "POST" },
      });
      assert.equal(preflight.status, 204);
      assert.equal(preflight.headers["access-control-allow-origin"], origin);
      const write = await signUp(origin);
      assert.equal(write.status, 200, origin);
      assert.equal(write.headers["access-control-allow-origin"], origin);
      assert.match(write.headers.vary, /origin/i);
    }
    assert.equal((await signUp()).status, 200);
  });
});

test("anonymous sign-ups are limited to 30 an hour from one address; another address is not held back", async () => {
  const own = await startServer();
  try {
    const signUp = (localAddress) =>
      own.raw({
        method: "POST",
        path: "/auth/v1/signup",
        headers: { apikey: own.anonKey, "content-type": "application/json" },
        body: "{}",
        localAddress,
      });
    const statuses = [];
    for (let i = 0; i < 31; i += 1) statuses.push((await signUp("127.0.0.1")).status);
    assert.deepEqual(statuses, [...Array(30).fill(200), 429]);
    assert.equal((await signUp("127.0.0.2")).status, 200);
    const email = await own
      .client()
      .auth.signUp({ email: "limit@example.com", password: "secret-pass" });
    assert.equal(email.error, null, "sign-ups with an email are not counted");
  } finally {
    await own.stop();
  }
});
