import assert from "node:assert/strict";
import http from "node:http";
import net from "node:net";
import { after, before, describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { startServer } from "./harness.mjs";

const MiB = 1024 * 1024;

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

// Sends the parts (text, bytes, or a pause in ms) on a new connection and reads the answer until
// the server closes the connection. `ms` is the time from the start to the answer's first byte.
function exchange(parts, sentFirst = () => {}) {
  return new Promise((resolve) => {
    const started = Date.now();
    const socket = net.connect(server.port, "127.0.0.1");
    const chunks = [];
    let firstByteAt;
    socket.on("data", (chunk) => {
      firstByteAt ??= Date.now();
      chunks.push(chunk);
    });
    socket.on("error", () => {});
    socket.on("close", () => {
      const text = Buffer.concat(chunks).toString("latin1");
      const [head = "", body = ""] = text.split("\r\n\r\n");
      const [statusLine, ...lines] = head.split("\r\n");
      const headers = Object.fromEntries(
        lines.map((line) => [
          line.slice(0, line.indexOf(":")).toLowerCase(),
          line.slice(line.indexOf(":") + 1).trim(),
        ]),
      );
      const status = statusLine ? Number(statusLine.split(" ")[1]) : undefined;
      resolve({ status, headers, body, ms: (firstByteAt ?? Date.now()) - started });
    });
    socket.on("connect", async () => {
      for (const [i, part] of parts.entries()) {
        if (typeof part === "number") await sleep(part);
        else if (!socket.destroyed) socket.write(part, i === 0 ? sentFirst : undefined);
      }
    });
  });
}

const get = (headerLines = [], path = "/auth/v1/health") =>
  `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headerLines.map((line) => `${line}\r\n`).join("")}Connection: close\r\n\r\n`;
const post = (headerLines) =>
  `POST /rest/v1/clients HTTP/1.1\r\nHost: 127.0.0.1\r\n${headerLines.map((line) => `${line}\r\n`).join("")}Connection: close\r\n\r\n`;
const filler = (count, size) =>
  Array.from({ length: count }, (_, i) => `X-Filler-${i}: ${"f".repeat(size)}`);
const chunked = (bytes) => {
  const piece = Buffer.alloc(MiB, "c");
  const pieces = Array.from(
    { length: Math.ceil(bytes / MiB) },
    () => `${MiB.toString(16)}\r\n${piece}\r\n`,
  );
  return [...pieces, "0\r\n\r\n"];
};

describe("request size limits", () => {
  const cases = [
    ["a header line over 8 KiB", [get([`X-Big: ${"b".repeat(9000)}`])], 431],
    ["headers over 32 KiB in all", [get(filler(40, 1000))], 431],
    ["a request line over 8 KiB", [get([], `/auth/v1/health?${"q".repeat(9000)}`)], 414],
    ["a request line over 32 KiB", [get([], `/auth/v1/health?${"q".repeat(40000)}`)], 414],
    [
      "headers just within the limits",
      [get([...filler(20, 1000), `X-Big: ${"b".repeat(8000)}`])],
      200,
    ],
    [
      "a declared body over 26 MiB",
      [post([`Content-Length: ${26 * MiB + 1}`]), Buffer.alloc(26 * MiB + 1, "x")],
      413,
    ],
    [
      "a chunked body over 26 MiB",
      [post(["Transfer-Encoding: chunked"]), ...chunked(27 * MiB)],
      413,
    ],
  ];
  for (const [title, parts, status] of cases) {
    test(`${title} is answered ${status}`, async () => {
      const answer = await exchange(parts);
      assert.equal(answer.status, status, answer.body);
      if (status !== 200) assert.ok(JSON.parse(answer.body).message);
    });
  }
});

test("clients that stall or trickle are answered 408 within seconds, and a request without a body is not waited on", async () => {
  const trickle = [
    get([]).slice(0, 20),
    ...Array.from({ length: 14 }, (_, i) => [500, `X-T${i}: 1\r\n`]).flat(),
  ];
  const cases = [
    ["a head cut off", [get([]).slice(0, 30)], 408, 1500, 3500],
    ["a body cut off", [post(["Content-Length: 100"]), '{"name":'], 408, 1500, 3500],
    [
      "a body that stops after a while",
      [post(["Content-Length: 100"]), '{"na', 1000, 'me":'],
      408,
      2500,
      4500,
    ],
    ["a head trickled line by line", trickle, 408, 4500, 6500],
    // A request that declares no body has none: nothing more is waited for.
    ["a POST without length or chunks", [post([])], 401, 0, 1000],
  ];
  const answers = await Promise.all(cases.map(([, parts]) => exchange(parts)));
  cases.forEach(([title, , expected, earliest, latest], i) => {
    const { status, ms } = answers[i];
    assert.equal(status, expected, title);
    assert.ok(ms >= earliest && ms <= latest, `${title}: answered after ${ms} ms`);
  });
});

test("140 clients sending their bodies slowly hold no one up: an established client and newcomers from the same address are served at once", async () => {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const health = () =>
    new Promise((resolve, reject) => {
      const started = Date.now();
      http
        .get({ host: "127.0.0.1", port: server.port, path: "/auth/v1/health", agent }, (res) => {
          res.resume();
          res.on("end", () => resolve({ status: res.statusCode, ms: Date.now() - started }));
        })
        .on("error", reject);
    });
  try {
    assert.equal((await health()).status, 200);
    // Each declares a body of 100000 bytes and sends one byte of it every 1.5 s.
    const trickle = [
      post(["Content-Length: 100000"]),
      ...Array.from({ length: 8 }, () => [1500, "x"]).flat(),
    ];
    let sent = 0;
    let allSent;
    const floodIsOpen = new Promise((resolve) => {
      allSent = resolve;
    });
    const flood = Array.from({ length: 140 }, () =>
      exchange(trickle, () => {
        sent += 1;
        if (sent === 140) allSent();
      }),
    );
    await floodIsOpen;
    const during = [];
    for (let i = 0; i < 10; i++) {
      during.push(await health());
      await sleep(100);
    }
    const newcomers = await Promise.all(Array.from({ length: 5 }, () => exchange([get([])])));
    const answers = await Promise.all(flood);

    for (const { status, ms } of during) {
      assert.equal(status, 200);
      assert.ok(ms < 500, `the established client waited ${ms} ms`);
    }
    for (const { status, ms } of newcomers) {
      assert.equal(status, 200);
      assert.ok(ms < 1000, `a newcomer waited ${ms} ms`);
    }
    // Beyond an address's share of connections, its newest take the place of its oldest: those
    // whose head had arrived are told to retry, the others are closed.
    const gaveWay = answers.filter(({ status }) => status !== 408);
    assert.ok(gaveWay.length >= 140 - 64, `${gaveWay.length} of 140 gave way`);
    for (const { status, headers } of gaveWay) {
      assert.ok(status === 503 || status === undefined, `${status}`);
      if (status === 503) assert.equal(headers["retry-after"], "1");
    }
    // The rest are cut off for sending too slowly, long before their last byte would come.
    for (const { ms } of answers.filter(({ status }) => status === 408)) {
      assert.ok(ms < 9000, `answered 408 after ${ms} ms`);
    }
    assert.equal((await exchange([get([])])).status, 200);
  } finally {
    agent.destroy();
  }
});
