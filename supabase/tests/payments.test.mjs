import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { backupWithPayments, restoredPayments } from "./backup-file.mjs";
import { Database, twoOrganisations } from "./database.mjs";

describe("payments", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const today = () => new Date().toISOString().slice(0, 10);

  async function insertDocument(columns) {
    const names = Object.keys(columns);
    const [row] = await db
      .as(people.alice)
      .rows(
        `insert into documents (${names.join(", ")}) values (${names.map((_, i) => `$${i + 1}`).join(", ")}) returning id`,
        Object.values(columns),
      );
    return row.id;
  }

  async function paid(id) {
    const caller = db.as(people.alice);
    const [document] = await caller.rows(
      "select amount_paid::float as amount_paid from documents where id = $1",
      [id],
    );
    const payments = await caller.rows(
      "select to_char(date, 'YYYY-MM-DD') as date, amount::float as amount, method, reference " +
        "from payments where document_id = $1 order by date, amount",
      [id],
    );
    return { amount_paid: document.amount_paid, payments };
  }

  test("an invoice's amount paid is the sum of its payments through every change", async () => {
    const invoice = await insertDocument({ type: "Invoice", total: 150 });
    const alice = db.as(people.alice);
    const pay = async (date, amount, method, reference = null) =>
      (
        await alice.rows(
          "insert into payments (document_id, date, amount, method, reference) " +
            "values ($1, $2, $3, $4, $5) returning id",
          [invoice, date, amount, method, reference],
        )
      )[0].id;
    const first = await pay("2026-03-02", 100, "Cash");
    const second = await pay("2026-03-09", 50, "Bank Transfer", "TX-9");
    assert.equal((await paid(invoice)).amount_paid, 150);

    const steps = [
      ["a payment changed", "update payments set amount = 90 where id = $1", [first], 140],
      ["a payment removed", "delete from payments where id = $1", [second], 90],
      [
        "an amount paid written over the payments",
        "update documents set amount_paid = 999 where id = $1",
        [invoice],
        90,
      ],
      ["the last payment removed", "delete from payments where id = $1", [first], 0],
    ];
    for (const [what, sql, params, expected] of steps) {
      await alice.query(sql, params);
      assert.equal((await paid(invoice)).amount_paid, expected, what);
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
    assert.deepEqual(await paid(written), {
      amount_paid: 40,
      payments: [{ date: "2026-01-05", amount: 40, method: "Cash", reference: null }],
    });

    const updated = await insertDocument({ type: "Invoice", date: "2026-01-06", total: 100 });
    await db
      .as(people.alice)
      .query("update documents set amount_paid = 25, payment_method = 'Card' where id = $1", [
        updated,
      ]);
    assert.deepEqual(await paid(updated), {
      amount_paid: 25,
      payments: [{ date: today(), amount: 25, method: "Card", reference: null }],
    });

    const receipt = await insertDocument({ type: "Receipt", total: 100, amount_paid: 100 });
    assert.deepEqual(await paid(receipt), { amount_paid: 100, payments: [] });
  });

  test("a payment is more than nothing, and goes with its document", async () => {
    const invoice = await insertDocument({ type: "Invoice", total: 10, amount_paid: 10 });
    for (const amount of [0, -5]) {
      await assert.rejects(
        db
          .as(people.alice)
          .query("insert into payments (document_id, amount) values ($1, $2)", [invoice, amount]),
        { code: "23514" },
        `amount ${amount}`,
      );
    }
    await db.as(people.alice).query("delete from documents where id = $1", [invoice]);
    const left = await db.admin.query("select id from payments where document_id = $1", [invoice]);
    assert.deepEqual(left.rows, []);
  });

  test("a backup restores its payments, and an older file's paid invoice gets one payment", async () => {
    const { bob } = people;
    await db
      .as(bob)
      .query("select public.import_backup($1)", [JSON.stringify(backupWithPayments())]);
    const documents = await db.as(bob).rows("select id, document_number from documents");
    const restored = {};
    for (const { id, document_number } of documents) {
      const [document] = await db
        .as(bob)
        .rows("select amount_paid::float as amount_paid from documents where id = $1", [id]);
      const payments = await db
        .as(bob)
        .rows(
          "select to_char(date, 'YYYY-MM-DD') as date, amount::float as amount, method, reference " +
            "from payments where document_id = $1 order by date",
          [id],
        );
      restored[document_number] = {
        amount_paid: document.amount_paid,
        payments: payments.map((p) => [p.date, p.amount, p.method, p.reference]),
      };
    }
    assert.deepEqual(restored, restoredPayments);
  });

  test("the migration makes what each invoice records as paid its first payment", async () => {
    // The state before the migration: no payments table, and invoices with an amount paid.
    await db.admin.query(`
      drop table payments cascade;
      drop function private.settle_amount_paid,
                    private.amount_paid_is_payments, private.paid_amount_becomes_payment cascade;
    `);
    const { alice } = people;
    await db.admin.query(
      "insert into documents (user_id, type, document_number, date, total, amount_paid, payment_method) values " +
        "($1, 'Invoice', 'OLD-1', '2026-10-02', 80, 80, 'Cash'), " +
        "($1, 'Invoice', 'OLD-2', null, 115, 40, null), " +
        "($1, 'Invoice', 'OLD-3', '2026-10-07', 57.5, null, null), " +
        "($1, 'Receipt', 'OLD-4', '2026-10-02', 80, 80, null)",
      [alice],
    );
    await db.admin.query(
      readFileSync(new URL("../migrations/20261215000010_payments.sql", import.meta.url), "utf8"),
    );
    const { rows } = await db.admin.query(
      "select d.document_number, to_char(p.date, 'YYYY-MM-DD') as date, " +
        "p.amount::float as amount, p.method, d.amount_paid::float as amount_paid " +
        "from payments as p join documents as d on d.id = p.document_id " +
        "where d.document_number like 'OLD-%' order by d.document_number",
    );
    const createdOn = (
      await db.admin.query(
        "select to_char(created_at, 'YYYY-MM-DD') as day from documents where document_number = 'OLD-2'",
      )
    ).rows[0].day;
    assert.deepEqual(rows, [
      { document_number: "OLD-1", date: "2026-10-02", amount: 80, method: "Cash", amount_paid: 80 },
      { document_number: "OLD-2", date: createdOn, amount: 40, method: null, amount_paid: 40 },
    ]);
  });
});
