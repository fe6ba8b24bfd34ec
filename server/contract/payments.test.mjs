import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { backupWithPayments, restoredPayments } from "../../supabase/tests/backup-file.mjs";
import { makeDataDir, startServer } from "./harness.mjs";

let server;
let owner;
before(async () => {
  server = await startServer();
  owner = await server.orgUser("Payments Ltd");
});
after(() => server?.stop());

const today = () => new Date().toISOString().slice(0, 10);

async function insertDocument(row) {
  const { data } = await owner.client
    .from("documents")
    .insert({ user_id: owner.user.id, organisation_id: owner.orgId, ...row })
    .select()
    .single()
    .throwOnError();
  return data;
}

async function amountPaid(id) {
  const { data } = await owner.client
    .from("documents")
    .select("amount_paid, payments(date, amount, method, reference)")
    .eq("id", id)
    .single()
    .throwOnError();
  data.payments.sort((a, b) => a.date.localeCompare(b.date) || a.amount - b.amount);
  return data;
}

describe("payments", () => {
  test("an invoice's amount paid is the sum of its payments through every change", async () => {
    const invoice = await insertDocument({ type: "Invoice", total: 150 });
    const pay = async (row) =>
      (
        await owner.client
          .from("payments")
          .insert({ document_id: invoice.id, ...row })
          .select()
          .single()
          .throwOnError()
      ).data;
    const first = await pay({ date: "2026-03-02", amount: 100, method: "Cash" });
    assert.equal(first.reference, null);
    const second = await pay({
      date: "2026-03-09",
      amount: 50,
      method: "Bank Transfer",
      reference: "TX-9",
    });
    assert.equal((await amountPaid(invoice.id)).amount_paid, 150);

    const steps = [
      [
        "a payment changed",
        () => owner.client.from("payments").update({ amount: 90 }).eq("id", first.id),
        140,
      ],
      ["a payment removed", () => owner.client.from("payments").delete().eq("id", second.id), 90],
      [
        "an amount paid written over the payments",
        () => owner.client.from("documents").update({ amount_paid: 999 }).eq("id", invoice.id),
        90,
      ],
      [
        "the last payment removed",
        () => owner.client.from("payments").delete().eq("id", first.id),
        0,
      ],
    ];
    for (const [what, change, expected] of steps) {
      const { error } = await change();
      assert.equal(error, null, `${what}: ${error?.message}`);
      const { amount_paid } = await amountPaid(invoice.id);
      assert.equal(amount_paid, expected, what);
    }
  });

  test("an amount paid written without payments, as older clients write it, becomes one payment of an invoice", async () => {
    const written = await insertDocument({
      type: "Invoice",
      date: "2026-01-05",
      total: 100,
      amount_paid: 40,
      payment_method: "Cash",
    });
    assert.deepEqual(await amountPaid(written.id), {
      amount_paid: 40,
      payments: [{ date: "2026-01-05", amount: 40, method: "Cash", reference: null }],
    });

    const updated = await insertDocument({ type: "Invoice", date: "2026-01-06", total: 100 });
    await owner.client
      .from("documents")
      .update({ amount_paid: 25, payment_method: "Card" })
      .eq("id", updated.id)
      .throwOnError();
    assert.deepEqual(await amountPaid(updated.id), {
      amount_paid: 25,
      payments: [{ date: today(), amount: 25, method: "Card", reference: null }],
    });

    const receipt = await insertDocument({ type: "Receipt", total: 100, amount_paid: 100 });
    assert.deepEqual(await amountPaid(receipt.id), { amount_paid: 100, payments: [] });
  });

  test("a payment is more than nothing, and goes with its document", async () => {
    const invoice = await insertDocument({ type: "Invoice", total: 10, amount_paid: 10 });
    for (const amount of [0, -5]) {
      const { error } = await owner.client
        .from("payments")
        .insert({ document_id: invoice.id, amount });
      assert.equal(error?.code, "23514", `amount ${amount}`);
    }
    await owner.client.from("documents").delete().eq("id", invoice.id).throwOnError();
    const { data } = await owner.client.from("payments").select("id").eq("document_id", invoice.id);
    assert.deepEqual(data, []);
  });

  test("payments follow their document: no one else reads, adds, changes or removes them", async () => {
    const invoice = await insertDocument({ type: "Invoice", total: 10 });
    const { data: payment } = await owner.client
      .from("payments")
      .insert({ document_id: invoice.id, amount: 4 })
      .select()
      .single()
      .throwOnError();
    const stranger = await server.orgUser("Other Ltd");
    const visitor = { client: server.client() };
    for (const [name, actor] of Object.entries({ stranger, visitor })) {
      const read = await actor.client.from("payments").select("id").eq("id", payment.id);
      assert.deepEqual(read.data ?? [], [], `${name} reads`);
      const add = await actor.client
        .from("payments")
        .insert({ document_id: invoice.id, amount: 1 });
      assert.ok(add.error, `${name} adds`);
      for (const [verb, request] of [
        ["changes", actor.client.from("payments").update({ amount: 9 })],
        ["removes", actor.client.from("payments").delete()],
      ]) {
        const { data } = await request.eq("id", payment.id).select("id");
        assert.deepEqual(data ?? [], [], `${name} ${verb}`);
      }
    }
    const { data: own } = await stranger.client
      .from("documents")
      .insert({ user_id: stranger.user.id, type: "Invoice", total: 5, amount_paid: 5 })
      .select("id, payments(id)")
      .single()
      .throwOnError();
    const moved = await stranger.client
      .from("payments")
      .update({ document_id: invoice.id })
      .eq("id", own.payments[0].id);
    assert.equal(moved.error?.code, "42501");
    assert.equal((await amountPaid(invoice.id)).amount_paid, 4);
  });

  test("a backup restores its payments, and an older file's paid invoice gets one payment", async () => {
    const importer = await server.orgUser("Importer Ltd");
    await importer.client.rpc("import_backup", { p_backup: backupWithPayments() }).throwOnError();
    const { data } = await importer.client
      .from("documents")
      .select("document_number, amount_paid, payments(date, amount, method, reference)")
      .throwOnError();
    const restored = Object.fromEntries(
      data.map(({ document_number, amount_paid, payments }) => [
        document_number,
        {
          amount_paid,
          payments: payments
            .map((p) => [p.date, p.amount, p.method, p.reference])
            .sort((a, b) => a[0].localeCompare(b[0])),
        },
      ]),
    );
    assert.deepEqual(restored, restoredPayments);
  });

  test("a database from before payments opens with each paid invoice's amount as its first payment", async () => {
    const dataDir = makeDataDir();
    const database = join(dataDir, "corvane.db");
    execFileSync("sqlite3", [database], {
      input: readFileSync(new URL("./old-data/corvane.sql", import.meta.url)),
    });
    const old = await startServer({ dataDir });
    try {
      const rows = execFileSync(
        "sqlite3",
        [
          database,
          "SELECT d.document_number, p.date, p.amount, p.method, d.amount_paid " +
            "FROM payments AS p JOIN documents AS d ON d.id = p.document_id " +
            "ORDER BY d.document_number",
        ],
        { encoding: "utf8" },
      );
      assert.deepEqual(rows.trim().split("\n"), [
        "OLD-0002|2026-10-02|80.0|Cash|80.0",
        "OLD-0003|2026-10-05|40.0||40.0",
      ]);
    } finally {
      await old.stop();
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
