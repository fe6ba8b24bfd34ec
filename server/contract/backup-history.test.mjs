import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, before, describe, test } from "node:test";
import { backupWithHistory, historyOf } from "../../supabase/tests/backup-file.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

const historyOfDocument = async (client, id) =>
  (
    await client
      .from("document_events")
      .select("*")
      .eq("document_id", id)
      .order("created_at")
      .order("id")
      .throwOnError()
  ).data;

// What was recorded, in any order: events recorded at the same moment have no order of their own.
const recorded = (events) => historyOf(events.filter((e) => e.action !== "restored")).sort();

describe("a backup's history", () => {
  test("is restored as recorded, owned as its document is, with one entry for the restore and none for the import's own writes", async () => {
    const { client, user, orgId } = await server.orgUser("Restorer Ltd");
    const file = backupWithHistory(randomUUID());
    await client.rpc("import_backup", { p_backup: file }).throwOnError();
    const { data: documents } = await client
      .from("documents")
      .select("id, document_number, issued_at, items:document_items(name), payments(amount)")
      .order("document_number")
      .throwOnError();
    const [invoice, quote] = documents;
    assert.equal(invoice.items.length, 1);
    assert.equal(invoice.payments.length, 1);

    const invoiceHistory = await historyOfDocument(client, invoice.id);
    assert.deepEqual(recorded(invoiceHistory), historyOf(file.documents[0].events).sort());
    assert.deepEqual(
      [
        invoiceHistory.at(-1).action,
        invoiceHistory.at(-1).new_value,
        invoiceHistory.at(-1).actor_id,
      ],
      ["restored", "INV-0042", user.id],
    );
    for (const event of invoiceHistory) {
      assert.deepEqual(
        [event.document_id, event.user_id, event.organisation_id],
        [invoice.id, user.id, orgId],
      );
    }
    const quoteHistory = await historyOfDocument(client, quote.id);
    assert.deepEqual(
      quoteHistory.map((event) => [event.action, event.new_value, event.actor_id]),
      [["restored", "Q-0003", user.id]],
    );
  });

  test("of another organisation, restored twice, goes to each new copy once and leaves the exporter's documents alone", async () => {
    const alice = await server.orgUser("Exporter Ltd");
    const { data: saved } = await alice.client
      .rpc("save_document", {
        p_document: { type: "Invoice", total: 30, client_name: "Moyo" },
        p_items: [{ name: "Tiles", price: 30 }],
      })
      .throwOnError();
    await alice.client.rpc("issue_document", { p_id: saved.id }).throwOnError();
    await alice.client
      .from("payments")
      .insert({ document_id: saved.id, date: "2026-11-03", amount: 10 })
      .throwOnError();
    const { data: exported } = await alice.client
      .from("documents")
      .select("*, items:document_items(*), payments(*)")
      .throwOnError();
    const aliceHistory = await historyOfDocument(alice.client, saved.id);
    assert.ok(aliceHistory.length >= 4, "saving, issuing and paying are recorded");
    const file = { documents: exported.map((d) => ({ ...d, events: aliceHistory })) };

    const bob = await server.orgUser("Importer Ltd");
    for (let time = 0; time < 2; time += 1) {
      await bob.client.rpc("import_backup", { p_backup: file }).throwOnError();
    }

    assert.deepEqual(await historyOfDocument(alice.client, saved.id), aliceHistory);
    assert.deepEqual(await historyOfDocument(bob.client, saved.id), []);
    const { data: copies } = await bob.client.from("documents").select("id").throwOnError();
    assert.equal(copies.length, 2);
    for (const copy of copies) {
      const history = await historyOfDocument(bob.client, copy.id);
      assert.deepEqual(recorded(history), recorded(aliceHistory));
      assert.deepEqual(
        history.map((event) => [event.action === "restored", event.user_id, event.organisation_id]),
        history.map((_, i) => [i === history.length - 1, bob.user.id, bob.orgId]),
      );
    }
  });
});
