// Load on the local backend: concurrent clients, each signed in as its own user, send a mix of
// reads and writes over keep-alive HTTP on loopback for a fixed time. Prints requests per
// second, latency percentiles and errors.
//   node load.mjs [CLIENTS=50] [SECONDS=60]
import http from "node:http";
import { launchServer } from "../server/contract/launchServer.mjs";

const CLIENTS = Number(process.argv[2] ?? 50);
const SECONDS = Number(process.argv[3] ?? 60);

function request(agent, port, method, pathAndQuery, headers, body) {
  return new Promise((resolve, reject) => {
    const payload = body === undefined ? undefined : JSON.stringify(body);
    const req = http.request(
      {
        agent,
        host: "127.0.0.1",
        port,
        method,
        path: pathAndQuery,
        headers: { ...headers, "content-type": "application/json" },
      },
      (res) => {
        const chunks = [];
        res.on("data", (chunk) => chunks.push(chunk));
        res.on("end", () => {
          const text = Buffer.concat(chunks).toString();
          resolve({
            status: res.statusCode,
            body: text ? JSON.parse(text) : null,
          });
        });
      },
    );
    req.on("error", reject);
    req.end(payload);
  });
}

// Accounts are made one after another before the clock starts: all at once, they would meet the
// server's limits on password hashing and on anonymous sign-ups from one address.
async function signUp(server, n) {
  const agent = new http.Agent({ keepAlive: false });
  const res = await request(
    agent,
    server.port,
    "POST",
    "/auth/v1/signup",
    { apikey: server.anonKey },
    { email: `load-${n}@example.com`, password: "load-pass" },
  );
  if (!res.body?.access_token) throw new Error(`sign-up: ${res.status}`);
  return res.body;
}

async function runClient(server, session, deadline, latencies, failures) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const headers = {
    apikey: server.anonKey,
    authorization: `Bearer ${session.access_token}`,
  };
  const userId = session.user.id;
  const documentIds = [];
  const timed = async (method, pathAndQuery, body, extra = {}) => {
    const started = performance.now();
    try {
      const res = await request(
        agent,
        server.port,
        method,
        pathAndQuery,
        { ...headers, ...extra },
        body,
      );
      latencies.push(performance.now() - started);
      if (res.status >= 400)
        failures.push(`${method} ${pathAndQuery.split("?")[0]}: ${res.status}`);
      return res;
    } catch (error) {
      failures.push(`${method} ${pathAndQuery.split("?")[0]}: ${error.message}`);
      return { status: 0, body: null };
    }
  };
  const representation = { prefer: "return=representation" };
  while (performance.now() < deadline) {
    const roll = Math.random();
    if (roll < 0.15 || documentIds.length === 0) {
      const created = await timed(
        "POST",
        "/rest/v1/documents?select=id",
        { type: "Invoice", user_id: userId, total: 250.5, date: "2026-12-15" },
        representation,
      );
      const id = created.body?.[0]?.id;
      if (!id) continue;
      documentIds.push(id);
      const items = Array.from({ length: 5 }, (_, i) => ({
        document_id: id,
        name: `Line ${i}`,
        price: 10 + i,
        quantity: 2,
        sort_order: i,
      }));
      await timed("POST", "/rest/v1/document_items", items);
    } else if (roll < 0.25) {
      const id = documentIds[Math.floor(Math.random() * documentIds.length)];
      await timed("PATCH", `/rest/v1/documents?id=eq.${id}`, {
        amount_paid: 100,
        payment_status: "partial",
      });
    } else if (roll < 0.3) {
      await timed("POST", "/rest/v1/rpc/next_document_number", {
        doc_type: "Invoice",
        doc_prefix: null,
      });
    } else if (roll < 0.6) {
      await timed("GET", "/rest/v1/documents?select=*&order=created_at.desc");
    } else {
      const id = documentIds[Math.floor(Math.random() * documentIds.length)];
      await timed(
        "GET",
        `/rest/v1/documents?select=*,items:document_items(*)&id=eq.${id}`,
        undefined,
        { accept: "application/vnd.pgrst.object+json" },
      );
    }
  }
  agent.destroy();
}

const server = await launchServer({ inheritStderr: true });
try {
  const sessions = [];
  for (let n = 0; n < CLIENTS; n += 1) sessions.push(await signUp(server, n));
  const latencies = [];
  const failures = [];
  const started = performance.now();
  const deadline = started + SECONDS * 1000;
  await Promise.all(
    sessions.map((session) => runClient(server, session, deadline, latencies, failures)),
  );
  const elapsed = (performance.now() - started) / 1000;
  latencies.sort((a, b) => a - b);
  const percentile = (p) =>
    latencies[Math.min(latencies.length - 1, Math.floor((p / 100) * latencies.length))] ?? 0;
  console.log(`${CLIENTS} clients for ${SECONDS} s of mixed reads and writes`);
  console.log(
    `  requests:        ${latencies.length} (${(latencies.length / elapsed).toFixed(0)} per second)`,
  );
  console.log(
    `  latency:         p50 ${percentile(50).toFixed(1)} ms, p99 ${percentile(99).toFixed(1)} ms, max ${percentile(100).toFixed(1)} ms`,
  );
  console.log(
    `  errors:          ${failures.length}${failures.length ? ` (first: ${failures[0]})` : ""}`,
  );
  console.log(
    `  target:          no error, p99 under 100 ms: ${failures.length === 0 && percentile(99) < 100 ? "met" : "missed"}`,
  );
} finally {
  await server.stop();
}
