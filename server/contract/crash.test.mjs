import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, test } from "node:test";
import { makeDataDir, startServer } from "./harness.mjs";

const ROUNDS = 6;
const WRITERS = 4;
const ITEMS = 5;
const dataDir = makeDataDir();
after(() => rmSync(dataDir, { recursive: true, force: true }));

// What the clients were told was stored, and the payment writes still in flight when the
// server died (those may or may not have landed).
const acknowledged = {
  documents: new Set(),
  withItems: new Set(),
  payments: new Map(),
};
const inFlightPayments = new Map();

async function writeUntilKilled(client, userId, stop) {
  while (!stop.killed) {
    const { data: document, error } = await client
      .from("documents")
      .insert({ type: "Invoice", user_id: userId, total: 100 })
      .select("id")
      .single();
    if (error) return;
    acknowledged.documents.add(document.id);
    const items = Array.from({ length: ITEMS }, (_, i) => ({
      document_id: document.id,
      name: `line ${i}`,
      price: i,
      quantity: 1,
      sort_order: i,
    }));
    const { error: itemsError } = await client.from("document_items").insert(items);
    if (itemsError) return;
    acknowledged.withItems.add(document.id);
    const paid = Math.round(Math.random() * 10000) / 100;
    inFlightPayments.set(document.id, paid);
    const { error: payError } = await client
      .from("documents")
      .update({ amount_paid: paid, payment_status: "partial" })
      .eq("id", document.id);
    if (payError) return;
    inFlightPayments.delete(document.id);
    acknowledged.payments.set(document.id, paid);
  }
}

const email = `crash-${Date.now()}@example.com`;
const password = "crash-password";

async function signedIn(server) {
  const client = server.client();
  const { data, error } = await client.auth.signInWithPassword({
    email,
    password,
  });
  assert.equal(error, null);
  return { client, userId: data.user.id };
}

// Starts the server ROUNDS times with WRITERS clients running `write` each, and kills it with
// SIGKILL at a random moment of every round. The account is made once, before the first round.
async function killAgainAndAgain(write) {
  if (!existsSync(join(dataDir, "corvane.db"))) {
    const server = await startServer({ dataDir });
    const { client } = await server.anonymousUser();
    const { error } = await client.auth.updateUser({ email, password });
    assert.equal(error, null);
    await server.stop();
  }
  for (let round = 0; round < ROUNDS; round++) {
    const server = await startServer({ dataDir });
    const stop = { killed: false };
    const writers = [];
    for (let w = 0; w < WRITERS; w++) {
      const { client, userId } = await signedIn(server);
      writers.push(write(client, userId, stop));
    }
    await new Promise((resolve) => setTimeout(resolve, 150 + Math.random() * 350));
    stop.killed = true;
    await server.stop("SIGKILL").catch(() => {});
    await Promise.all(writers);
  }
}

function checkDatabaseIntegrity() {
  const integrity = execFileSync(
    "sqlite3",
    [join(dataDir, "corvane.db"), "PRAGMA integrity_check; PRAGMA foreign_key_check;"],
    { encoding: "utf8" },
  );
  assert.equal(integrity.trim(), "ok");
}

test("killed again and again while writing, the server keeps every acknowledged write whole", {
  timeout: 120_000,
}, async () => {
  await killAgainAndAgain((client, userId, stop) => writeUntilKilled(client, userId, stop));

  const server = await startServer({ dataDir });
  try {
    const { client } = await signedIn(server);
    const { data: documents, error } = await client
      .from("documents")
      .select("id, amount_paid, items:document_items(id)");
    assert.equal(error, null);
    const stored = new Map(documents.map((d) => [d.id, d]));
    assert.ok(
      acknowledged.documents.size > ROUNDS,
      `only ${acknowledged.documents.size} documents were written`,
    );
    for (const id of acknowledged.documents)
      assert.ok(stored.has(id), `acknowledged document ${id} is missing`);
    for (const document of documents) {
      // Items go in as one insert: all of them or none.
      assert.ok(
        [0, ITEMS].includes(document.items.length),
        `document ${document.id} has ${document.items.length} items`,
      );
      if (acknowledged.withItems.has(document.id)) assert.equal(document.items.length, ITEMS);
      if (acknowledged.payments.has(document.id)) {
        assert.equal(document.amount_paid, acknowledged.payments.get(document.id));
      } else if (document.amount_paid !== null) {
        assert.equal(document.amount_paid, inFlightPayments.get(document.id));
      }
    }
  } finally {
    await server.stop();
  }
  checkDatabaseIntegrity();
});

// Each save writes a document with a number of lines that its line names record, first on
// create and again on update, so a document left with part of a save's lines shows it.
const savedLines = (version, count) =>
  Array.from({ length: count }, (_, i) => ({
    name: `${version} ${i + 1}/${count}`,
    price: i,
    sort_order: i,
  }));

const savedDocuments = { created: new Set(), updated: new Map() };

async function saveUntilKilled(client, userId, stop) {
  while (!stop.killed) {
    const count = 1 + Math.floor(Math.random() * 12);
    const { data: document, error } = await client.rpc("save_document", {
      p_document: { type: "Invoice", user_id: userId, total: count },
      p_items: savedLines("created", count),
    });
    if (error) return;
    savedDocuments.created.add(document.id);
    const again = 1 + Math.floor(Math.random() * 12);
    const { error: updateError } = await client.rpc("save_document", {
      p_document: { id: document.id, total: again },
      p_items: savedLines("updated", again),
    });
    if (updateError) return;
    savedDocuments.updated.set(document.id, again);
  }
}

test("killed again and again while saving documents, no document keeps part of its lines", {
  timeout: 120_000,
}, async () => {
  await killAgainAndAgain(saveUntilKilled);

  const server = await startServer({ dataDir });
  try {
    const { client } = await signedIn(server);
    const { data: everyDocument, error } = await client
      .from("documents")
      .select("id, total, items:document_items(name)");
    assert.equal(error, null);
    const documents = everyDocument.filter((document) => savedDocuments.created.has(document.id));
    assert.equal(documents.length, savedDocuments.created.size);
    assert.ok(
      savedDocuments.updated.size > ROUNDS,
      `only ${savedDocuments.updated.size} documents were saved twice`,
    );
    for (const document of documents) {
      const names = document.items.map((item) => item.name).sort();
      const [version, of] = (names[0] ?? "none 0/0").split(/ \d+\//);
      const expected = savedLines(version, Number(of))
        .map((item) => item.name)
        .sort();
      assert.deepEqual(names, expected, `the lines of ${document.id}`);
      assert.equal(document.total, Number(of), `the total of ${document.id}`);
      if (savedDocuments.updated.has(document.id))
        assert.equal(document.total, savedDocuments.updated.get(document.id));
    }
  } finally {
    await server.stop();
  }
  checkDatabaseIntegrity();
});
