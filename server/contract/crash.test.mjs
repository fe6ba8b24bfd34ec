import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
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
		const { error: itemsError } = await client
			.from("document_items")
			.insert(items);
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

test("killed again and again while writing, the server keeps every acknowledged write whole", {
	timeout: 120_000,
}, async () => {
	const email = `crash-${Date.now()}@example.com`;
	const password = "crash-password";
	{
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
			const client = server.client();
			const { data, error } = await client.auth.signInWithPassword({
				email,
				password,
			});
			assert.equal(error, null);
			writers.push(writeUntilKilled(client, data.user.id, stop));
		}
		await new Promise((resolve) =>
			setTimeout(resolve, 150 + Math.random() * 350),
		);
		stop.killed = true;
		await server.stop("SIGKILL").catch(() => {});
		await Promise.all(writers);
	}

	const server = await startServer({ dataDir });
	try {
		const client = server.client();
		const { error: signInError } = await client.auth.signInWithPassword({
			email,
			password,
		});
		assert.equal(signInError, null);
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
			if (acknowledged.withItems.has(document.id))
				assert.equal(document.items.length, ITEMS);
			if (acknowledged.payments.has(document.id)) {
				assert.equal(
					document.amount_paid,
					acknowledged.payments.get(document.id),
				);
			} else if (document.amount_paid !== null) {
				assert.equal(document.amount_paid, inFlightPayments.get(document.id));
			}
		}
	} finally {
		await server.stop();
	}
	const integrity = execFileSync(
		"sqlite3",
		[
			join(dataDir, "corvane.db"),
			"PRAGMA integrity_check; PRAGMA foreign_key_check;",
		],
		{ encoding: "utf8" },
	);
	assert.equal(integrity.trim(), "ok");
});
