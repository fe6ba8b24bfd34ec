import { describe, expect, it } from "vitest";
import { reportCases, reportRows } from "../../../supabase/tests/report-cases.mjs";
import { dashboardStats } from "../../data/dashboardStats";
import type { DocumentRecord } from "../../documents/model/documentRecord";

// 10:00 local time on Wednesday 20 May 2026.
const NOW = new Date(2026, 4, 20, 10, 0);
const invoice = (fields: DocumentRecord): DocumentRecord => ({
  type: "Invoice",
  date: "2026-05-02",
  ...fields,
});

describe("dashboard figures", () => {
  const documents = [
    invoice({ total: 100, amount_paid: 40, payment_status: "partial", due_date: "2026-06-01" }),
    invoice({ total: 70, amount_paid: 20, due_date: "2026-05-01" }),
    invoice({ total: 30 }),
    invoice({ total: 50, amount_paid: 50, payment_status: "paid", due_date: "2026-05-01" }),
    // A stored status says nothing about payment: this one is not yet due.
    invoice({ total: 10, status: "overdue", due_date: "2026-05-30" }),
    { type: "Receipt", date: "2026-05-03", total: 50, amount_paid: 50 },
    { type: "Quote", date: "2026-05-03", total: 500 },
  ];

  it("owes the balances of unpaid invoices, and counts those past due unpaid as overdue", () => {
    expect(dashboardStats(documents, documents, 2, "USD", NOW)).toEqual({
      totalQuotes: 1,
      totalInvoices: 5,
      totalClients: 2,
      overdue: 1,
      money: [{ currency: "USD", revenue: 260, outstanding: 60 + 50 + 30 + 10 }],
    });
  });

  it("takes revenue and counts from groups of documents, and what is owed from the invoices read", () => {
    const groups = [
      { type: "Invoice", currency_code: null, total: 260, documents: 5 },
      { type: "Receipt", currency_code: null, total: 50, documents: 1 },
      { type: "Quote", currency_code: null, total: 500, documents: 1 },
    ];
    // The paid invoice is not read: it owes nothing.
    const owed = documents.filter((row) => row.type === "Invoice" && row.payment_status !== "paid");
    expect(dashboardStats(groups, owed, 2, "USD", NOW)).toEqual(
      dashboardStats(documents, documents, 2, "USD", NOW),
    );
  });

  it("owes what the backends' reports owe, in each currency", () => {
    // The documents of the reports' first case as stored: each invoice paid its payments' sum.
    const [first] = reportCases;
    if (!first) throw new Error("no report case");
    const { documents, payments } = reportRows("owner", first);
    const stored = documents.map((document): DocumentRecord => {
      const paid = payments.filter((payment) => payment.document_id === document.id);
      if (paid.length === 0) return document;
      return { ...document, amount_paid: paid.reduce((sum, { amount }) => sum + amount, 0) };
    });
    for (const { period, expected } of first.reads) {
      const { money } = dashboardStats(
        stored,
        stored,
        0,
        period.p_currency,
        new Date(2026, 10, 20, 10),
      );
      expect(money.map(({ currency, outstanding }) => [currency, outstanding])).toEqual(
        expected.map(({ currency, figures }) => [currency, figures.outstanding]),
      );
    }
  });

  it("takes a credit note off revenue and its invoice's balance", () => {
    const credited = [
      invoice({ id: "i1", total: 115 }),
      { type: "Credit Note", date: "2026-05-04", total: 28.75, source_document_id: "i1" },
    ];
    const { money } = dashboardStats(credited, credited, 0, "USD", NOW);
    expect(money).toEqual([{ currency: "USD", revenue: 86.25, outstanding: 86.25 }]);
  });

  describe("in two currencies", () => {
    // The business works in ZWG; a document stored without a code is in its currency.
    const mixed: DocumentRecord[] = [
      invoice({ id: "z1", currency_code: "ZWG", total: 100, amount_paid: 40 }),
      invoice({ id: "z2", total: 70, amount_paid: 20, due_date: "2026-05-01" }),
      invoice({ id: "u1", currency_code: "USD", total: 30, amount_paid: 10 }),
      invoice({ id: "u2", currency_code: "USD", total: 50, amount_paid: 50 }),
      { type: "Receipt", currency_code: "ZWG", date: "2026-05-03", total: 40, amount_paid: 40 },
      { type: "Quote", currency_code: "EUR", date: "2026-05-03", total: 500 },
    ];

    it.each([
      ["ZWG", { currency: "ZWG", revenue: 170, outstanding: 60 + 50 }],
      ["USD", { currency: "USD", revenue: 80, outstanding: 20 }],
      ["EUR", { currency: "EUR", revenue: 0, outstanding: 0 }],
    ])("sums %s on its own, never with another currency", (currency, totals) => {
      const { money } = dashboardStats(mixed, mixed, 0, "ZWG", NOW);
      expect(money.find((entry) => entry.currency === currency)).toEqual(totals);
    });

    it("lists the business's currency first, then the others by code, and counts overdue across currencies", () => {
      const stats = dashboardStats(mixed, mixed, 0, "ZWG", NOW);
      expect(stats.overdue).toBe(1);
      expect(
        stats.money.map((entry) => [entry.currency, entry.revenue, entry.outstanding]),
      ).toEqual([
        ["ZWG", 170, 110],
        ["EUR", 0, 0],
        ["USD", 80, 20],
      ]);
      expect(stats.money[0]?.currency).toBe("ZWG");
    });
  });
});
