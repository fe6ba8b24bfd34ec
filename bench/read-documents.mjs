// Reads all 10,000 documents of an account, and 1,000 single documents, through the real client
// against a live corvane-server; prints the times beside the same reads run directly on the
// server's SQLite file. The server's answer and the direct read take turns, several rounds, so
// that other load on the machine weighs on both alike.
import { execFileSync } from "node:child_process";
import http from "node:http";
import { loadavg } from "node:os";
import path from "node:path";
import { createClient } from "@supabase/supabase-js";
import { launchServer } from "../server/contract/launchServer.mjs";

const root = path.resolve(import.meta.dirname, "..");
const directBinary =
  process.env.CORVANE_SQLITE_DIRECT ?? path.join(root, "build/bench/sqlite-direct");
const DOCUMENTS = 10_000;
const SINGLE_READS = 1_000;
const LIST_RUNS = 15;
const ROUNDS = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function document(i) {
  return {
    type: ["Quote", "Invoice", "Delivery Note", "Receipt"][i % 4],
    document_number: `BEN-${String(i).padStart(5, "0")}`,
    client_name: `Client ${i % 250}`,
    client_address: "14 Samora Machel Avenue\nHarare",
    date: "2026-11-30",
    due_date: i % 3 ? "2026-12-30" : null,
    subject: `Supply and installation, lot ${i}`,
    status: i % 5 ? "sent" : "draft",
    payment_status: i % 2 ? "unpaid" : "paid",
    total: 1000 + i * 0.37,
    tax_rate: 15,
    currency_code: "USD",
    currency_symbol: "$",
    notes: "Prices valid for 30 days.",
  };
}

const server = await launchServer({ inheritStderr: true });
const dataDir = server.dataDir;
try {
  const client = createClient(server.url, server.anonKey, {
    auth: { persistSession: false, autoRefreshToken: false },
  });
  const { data: signUp, error: signUpError } = await client.auth.signUp({
    email: "bench@example.com",
    password: "bench-password",
  });
  if (signUpError) throw signUpError;
  const userId = signUp.user.id;

  process.stdout.write(`Seeding ${DOCUMENTS} documents... `);
  for (let start = 0; start < DOCUMENTS; start += 1000) {
    const batch = Array.from({ length: 1000 }, (_, k) => document(start + k));
    const { error } = await client.from("documents").insert(batch);
    if (error) throw error;
  }
  console.log("done");

  const listTimes = [];
  let rows = 0;
  for (let run = 0; run < LIST_RUNS; run++) {
    const started = performance.now();
    const { data, error } = await client
      .from("documents")
      .select("*")
      .order("created_at", { ascending: false });
    listTimes.push(performance.now() - started);
    if (error) throw error;
    rows = data.length;
  }

  // The same request read by a plain HTTP reader that parses nothing: the server's share of the
  // time, taking turns with the same query read directly on the database file.
  const { data: sessionData } = await client.auth.getSession();
  const rawHeaders = {
    apikey: server.anonKey,
    Authorization: `Bearer ${sessionData.session.access_token}`,
  };
  const rawRead = () =>
    new Promise((resolve, reject) => {
      const rawStarted = performance.now();
      http
        .get(
          `${server.url}/rest/v1/documents?select=*&order=created_at.desc`,
          // A fresh connection each time: a kept one may have been closed by the server while
          // the direct read held this process up.
          { headers: rawHeaders, agent: false },
          (response) => {
            response.on("data", () => {});
            response.on("end", () => resolve(performance.now() - rawStarted));
          },
        )
        .on("error", reject);
    });
  const readDirectly = () =>
    JSON.parse(
      execFileSync(directBinary, [path.join(dataDir, "corvane.db"), userId, String(LIST_RUNS)], {
        encoding: "utf8",
      }),
    );
  const rounds = [];
  let direct;
  for (let round = 0; round < ROUNDS; round++) {
    const rawTimes = [];
    for (let run = 0; run < LIST_RUNS; run++) rawTimes.push(await rawRead());
    direct = readDirectly();
    rounds.push({ server: median(rawTimes), sqlite: direct.listMedianMs, load: loadavg()[0] });
  }

  const { data: idRows, error: idError } = await client
    .from("documents")
    .select("id")
    .limit(SINGLE_READS);
  if (idError) throw idError;
  const started = performance.now();
  for (const { id } of idRows) {
    const { error } = await client.from("documents").select("*").eq("id", id).single();
    if (error) throw error;
  }
  const singleTotal = performance.now() - started;

  const listMedian = median(listTimes);
  const ratio = (a, b) => (b > 0 ? (a / b).toFixed(1) : "n/a");
  console.log(`\nRead all documents (${rows} rows, no items), median of ${LIST_RUNS} runs`);
  for (const [index, round] of rounds.entries()) {
    console.log(
      `  round ${index + 1}: server's answer ${round.server.toFixed(1)} ms, SQLite ${round.sqlite.toFixed(1)} ms, ratio ${ratio(round.server, round.sqlite)}x (load average ${round.load.toFixed(2)})`,
    );
  }
  const rawMedian = median(rounds.map((round) => round.server));
  console.log(
    `  server's answer:      ${rawMedian.toFixed(1)} ms   (median ratio ${median(rounds.map((round) => round.server / round.sqlite)).toFixed(2)}x to SQLite)`,
  );
  console.log(
    `  through the client:   ${listMedian.toFixed(1)} ms   (with the client's JSON parsing)`,
  );
  console.log(
    `  directly on SQLite:   ${median(rounds.map((round) => round.sqlite)).toFixed(1)} ms`,
  );
  console.log(
    `  target under 100 ms:  server ${rawMedian < 100 ? "met" : "missed"}, through the client ${listMedian < 100 ? "met" : "missed"}`,
  );
  console.log(`\n${idRows.length} single-row reads, one after another`);
  console.log(
    `  through the client:   ${singleTotal.toFixed(1)} ms (${(singleTotal / idRows.length).toFixed(3)} ms each)`,
  );
  console.log(
    `  directly on SQLite:   ${direct.singleReadsTotalMs.toFixed(1)} ms   (ratio ${ratio(singleTotal, direct.singleReadsTotalMs)}x)`,
  );
} finally {
  await server.stop();
}
