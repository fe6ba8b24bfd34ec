// The local backend under two kinds of hostile load, each bounded in time and count:
//  1. 140 connections that each declare a 100,000-byte body and send one byte of it every
//     1.5 s (reopened as the server closes them), while a normal client reads its documents:
//     its latency and failures.
//  2. 32 wrong-password sign-ins sent at once for 32 accounts: the server's peak memory.
//   node hostile-clients.mjs [SECONDS=15]
import { readFileSync } from "node:fs";
import http from "node:http";
import net from "node:net";
import { setTimeout as sleep } from "node:timers/promises";
import { launchServer } from "../server/contract/launchServer.mjs";

const SECONDS = Number(process.argv[2] ?? 15);
const SLOW_CONNECTIONS = 140;
const SIGN_INS = 32;

function request(agent, port, method, pathAndQuery, headers, body) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      { agent, host: "127.0.0.1", port, method, path: pathAndQuery, headers, timeout: 10_000 },
      (res) => {
        const chunks = [];
        res.on("data", (chunk) => chunks.push(chunk));
        res.on("end", () => {
          const text = Buffer.concat(chunks).toString();
          resolve({ status: res.statusCode, body: text ? JSON.parse(text) : null });
        });
      },
    );
    req.on("timeout", () => req.destroy(new Error("no answer in 10 s")));
    req.on("error", reject);
    req.end(body === undefined ? undefined : JSON.stringify(body));
  });
}

const json = (server, extra = {}) => ({
  apikey: server.anonKey,
  "content-type": "application/json",
  ...extra,
});

async function signUp(server, email) {
  const res = await request(undefined, server.port, "POST", "/auth/v1/signup", json(server), {
    email,
    password: "right-pass",
  });
  if (!res.body?.access_token) throw new Error(`sign-up: ${res.status}`);
  return res.body;
}

// Keeps `count` slow senders open until `until`, opening a new one whenever the server closes one.
function slowSenders(port, count, until) {
  const opened = { total: 0 };
  const open = () => {
    if (performance.now() >= until) return;
    opened.total += 1;
    const socket = net.connect(port, "127.0.0.1");
    let timer;
    socket.on("connect", () => {
      socket.write(
        "POST /rest/v1/clients HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n",
      );
      timer = setInterval(() => socket.write("x"), 1500);
    });
    socket.on("data", () => {});
    socket.on("error", () => {});
    socket.on("close", () => {
      clearInterval(timer);
      open();
    });
    sockets.add(socket);
  };
  const sockets = new Set();
  for (let i = 0; i < count; i += 1) open();
  return {
    opened,
    stop: () => {
      for (const socket of sockets) socket.destroy();
    },
  };
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? 0;
}

function peakMemoryMiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
}

const server = await launchServer({ inheritStderr: true });
try {
  const reader = await signUp(server, "reader@example.com");
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const readHeaders = json(server, { authorization: `Bearer ${reader.access_token}` });
  const deadline = performance.now() + SECONDS * 1000;
  const flood = slowSenders(server.port, SLOW_CONNECTIONS, deadline);
  await sleep(1000);
  const latencies = [];
  const failures = [];
  while (performance.now() < deadline) {
    const started = performance.now();
    try {
      const res = await request(
        agent,
        server.port,
        "GET",
        "/rest/v1/documents?select=*",
        readHeaders,
      );
      if (res.status !== 200) failures.push(res.status);
      else latencies.push(performance.now() - started);
    } catch (error) {
      failures.push(error.message);
    }
    await sleep(50);
  }
  flood.stop();
  agent.destroy();
  latencies.sort((a, b) => a - b);
  const p99 = percentile(latencies, 99);
  console.log(
    `A normal client while ${SLOW_CONNECTIONS} slow-body connections stay open (${SECONDS} s)`,
  );
  console.log(`  slow connections opened: ${flood.opened.total}`);
  console.log(
    `  requests served: ${latencies.length}, failed: ${failures.length}${failures.length ? ` (first: ${failures[0]})` : ""}`,
  );
  console.log(
    `  latency:         p50 ${percentile(latencies, 50).toFixed(1)} ms, p99 ${p99.toFixed(1)} ms, max ${percentile(latencies, 100).toFixed(1)} ms`,
  );
  console.log(
    `  target:          all served, p99 under 1 s: ${failures.length === 0 && latencies.length > 0 && p99 < 1000 ? "met" : "missed"}`,
  );

  const emails = Array.from({ length: SIGN_INS }, (_, i) => `victim-${i}@example.com`);
  for (const email of emails) await signUp(server, email);
  const before = peakMemoryMiB(server.pid);
  const answers = await Promise.all(
    emails.map((email) =>
      request(undefined, server.port, "POST", "/auth/v1/token?grant_type=password", json(server), {
        email,
        password: "wrong-pass",
      }).catch((error) => ({ status: error.message })),
    ),
  );
  const peak = peakMemoryMiB(server.pid);
  const statuses = {};
  for (const { status } of answers) statuses[status] = (statuses[status] ?? 0) + 1;
  console.log(`${SIGN_INS} wrong-password sign-ins at once, for ${SIGN_INS} accounts`);
  console.log(`  answers:         ${JSON.stringify(statuses)}`);
  console.log(
    `  peak memory:     ${before.toFixed(0)} MiB before, ${peak.toFixed(0)} MiB after (VmHWM)`,
  );
  console.log(`  target:          under 400 MB: ${peak * 1.048576 < 400 ? "met" : "missed"}`);
} finally {
  await server.stop();
}
