import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { startServer } from "./harness.mjs";

const webRoot = mkdtempSync(join(tmpdir(), "corvane-web-"));
const appScript = 'console.log("app");\n';
let server;

before(async () => {
  mkdirSync(join(webRoot, "assets"));
  writeFileSync(
    join(webRoot, "index.html"),
    '<!doctype html><html><HEAD><title>x</title><script type="module" src="/assets/app.js"></script></HEAD><body><div id="root"></div></body></html>\n',
  );
  writeFileSync(join(webRoot, "assets", "app.js"), appScript);
  server = await startServer({ extraArgs: ["--web-root", webRoot] });
});
after(async () => {
  await server?.stop();
  rmSync(webRoot, { recursive: true, force: true });
});

const pages = [
  ["/", "the start page"],
  ["/invoices", "a page route"],
  ["/documents/0b5e7c1a?tab=items", "a nested route with a query"],
];
for (const [path, title] of pages) {
  test(`${title} (${path}) is answered with index.html`, async () => {
    const res = await server.raw({ path });
    assert.equal(res.status, 200);
    assert.match(res.headers["content-type"], /^text\/html/);
    assert.match(res.body.toString(), /<div id="root"><\/div>/);
  });
}

test("the page learns its backend before its own scripts run", async () => {
  const html = (await server.raw({ path: "/" })).body.toString();
  const announcement = html.match(
    /<script>window\.__CORVANE_BACKEND__=\{url:location\.origin,anonKey:("[^"]+")\};<\/script>/,
  );
  assert.ok(announcement, html);
  assert.equal(JSON.parse(announcement[1]), server.anonKey);
  assert.ok(html.indexOf(announcement[0]) < html.indexOf('<script type="module"'));
  assert.ok(html.indexOf(announcement[0]) > html.indexOf("<HEAD>"));
});

test("a built asset is served as it is, with a script type", async () => {
  const res = await server.raw({ path: "/assets/app.js" });
  assert.equal(res.status, 200);
  assert.match(res.headers["content-type"], /javascript/);
  assert.equal(res.body.toString(), appScript);
});

test("paths that climb out of the web root never reach other files", async () => {
  for (const path of [
    "/../../../../etc/passwd",
    "/assets/../../../../etc/passwd",
    "/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
    "/assets/..%2f..%2f..%2f..%2fetc/passwd",
  ]) {
    const res = await server.raw({ path });
    assert.doesNotMatch(res.body.toString(), /root:.*:0:0:/, path);
  }
});

test("the backend stays reachable under its own paths", async () => {
  const { error } = await server.client().auth.signInAnonymously();
  assert.equal(error, null);
  const res = await server.raw({
    path: "/rest/v1/no_such_table",
    headers: { apikey: server.anonKey },
  });
  assert.notEqual(res.status, 200);
  assert.doesNotMatch(res.body.toString(), /<div id="root">/);
});
