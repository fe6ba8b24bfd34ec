import { describe, expect, it } from "vitest";
import type { DocumentRecord } from "../../documents/model/documentRecord";
import { reportCsv } from "./reportCsv";
import {
  type PeriodId,
  periodBounds,
  reportFigures,
  reportFiguresByCurrency,
} from "./reportFigures";

// 10:00 local time on Wednesday 20 May 2026.
const NOW = new Date(2026, 4, 20, 10, 0);
const invoice = (fields: DocumentRecord): DocumentRecord => ({ type: "Invoice", ...fields });

describe("report periods", () => {
  it.each([
    ["this-month", "2026-05-01", "2026-06-01", "2026-05-31"],
    ["last-month", "2026-04-01", "2026-05-01", "2026-04-30"],
    ["this-quarter", "2026-04-01", "2026-07-01", "2026-06-30"],
    ["this-year", "2026-01-01", "2027-01-01", "2026-12-31"],
    ["all", "2000-01-01", "2126-01-01", "2125-12-31"],
  ] as const)("%s runs from %s up to %s", (id, start, end, last) => {
    expect(periodBounds(id, NOW)).toEqual({ start, end, last });
  });

  it("takes last month and the quarter across a year's start", () => {
    const january = new Date(2027, 0, 3);
    expect(periodBounds("last-month", january)).toMatchObject({
      start: "2026-12-01",
      end: "2027-01-01",
    });
    expect(periodBounds("this-quarter", new Date(2026, 11, 31))).toMatchObject({
      start: "2026-10-01",
      end: "2027-01-01",
    });
  });

  it("counts a document on its period's first day and not on the end day", () => {
    const figures = reportFigures(
      [
        invoice({ date: "2026-05-01", total: 10 }),
        invoice({ date: "2026-06-01", total: 20 }),
        invoice({ date: "2026-04-30", total: 40 }),
        invoice({ date: null, total: 80 }),
        { type: "Quote", date: "2026-05-31" },
      ],
      "this-month",
      NOW,
    );
    expect(figures.invoiced).toBe(10);
    expect(figures.invoiceCount).toBe(1);
    expect(figures.quoteCount).toBe(1);
  });
});

describe("report figures", () => {
  it("finds the VAT contained in invoice and receipt totals", () => {
    const figures = reportFigures(
      [
        invoice({ date: "2026-05-02", total: 115, tax_rate: 15 }),
        { type: "Receipt", date: "2026-05-03", total: 230, tax_rate: "15" },
        invoice({ date: "2026-05-04", total: 500, tax_rate: 0 }),
        { type: "Quote", date: "2026-05-04", total: 115, tax_rate: 15 },
      ],
      "this-month",
      NOW,
    );
    expect(figures.vat).toBeCloseTo(45, 10);
  });

  it("takes a credit note off revenue, VAT and its client in its own period", () => {
    const documents = [
      invoice({ id: "i1", date: "2026-04-10", total: 230, tax_rate: 15, client_name: "Moyo" }),
      invoice({ id: "i2", date: "2026-05-02", total: 115, tax_rate: 15, client_name: "Acme" }),
      // April's invoice credited in May, May's in June.
      {
        type: "Credit Note",
        source_document_id: "i1",
        date: "2026-05-05",
        total: 57.5,
        tax_rate: 15,
        client_name: "Moyo",
      },
      {
        type: "Credit Note",
        source_document_id: "i2",
        date: "2026-06-01",
        total: 23,
        tax_rate: 15,
        client_name: "Acme",
      },
    ];
    const figures = (period: PeriodId) => {
      const { invoiced, vat, topClients } = reportFigures(documents, period, NOW);
      return { invoiced, vat: Number(vat.toFixed(2)), topClients };
    };
    expect(figures("this-month")).toEqual({
      invoiced: 57.5,
      vat: 7.5,
      topClients: [
        { name: "Acme", total: 115 },
        { name: "Moyo", total: -57.5 },
      ],
    });
    expect(figures("last-month")).toMatchObject({ invoiced: 230, vat: 30 });
    expect(figures("all")).toMatchObject({ invoiced: 264.5, vat: 34.5 });
  });

  it("collects receipts' payments or totals and invoices' recorded payments", () => {
    const figures = reportFigures(
      [
        { type: "Receipt", date: "2026-05-02", total: 100 },
        { type: "Receipt", date: "2026-05-02", total: 100, amount_paid: 60 },
        invoice({ date: "2026-05-02", total: 300 }),
        invoice({ date: "2026-05-02", total: 300, amount_paid: 60 }),
      ],
      "this-month",
      NOW,
    );
    expect(figures.collected).toBe(220);
  });

  describe("counts each payment once", () => {
    const receipt = (fields: DocumentRecord): DocumentRecord => ({
      type: "Receipt",
      date: "2026-05-10",
      ...fields,
    });
    const documents = [
      invoice({ id: "paid", date: "2026-05-02", total: 100, amount_paid: 100 }),
      receipt({ source_document_id: "paid", total: 100, amount_paid: 100 }),
      invoice({ id: "april", date: "2026-04-20", total: 50, amount_paid: 50 }),
      receipt({ source_document_id: "april", total: 50, amount_paid: 50 }),
      invoice({ id: "unpaid", date: "2026-05-02", total: 40 }),
      receipt({ source_document_id: "unpaid", total: 40 }),
      receipt({ source_document_id: "deleted", total: 30, amount_paid: 30 }),
      receipt({ total: 20 }),
    ];
    // The April invoice's payment counts in April; its receipt repeats it in May and never counts.
    it.each([
      ["this-month", 100 + 40 + 30 + 20],
      ["last-month", 50],
      ["all", 100 + 50 + 40 + 30 + 20],
    ] as const)("%s", (period, collected) => {
      expect(reportFigures(documents, period, NOW).collected).toBe(collected);
    });
  });

  it("counts an invoice's payments on the days they were made, not on the invoice's date", () => {
    const paidInParts = {
      ...invoice({ id: "parts", date: "2026-04-28", total: 300, amount_paid: 300 }),
      payments: [
        { date: "2026-04-29", amount: 100 },
        { date: "2026-05-03", amount: "150" },
        { date: "2026-05-20", amount: 50 },
      ],
    };
    const receipt = {
      type: "Receipt",
      date: "2026-05-20",
      source_document_id: "parts",
      total: 300,
    };
    expect(reportFigures([paidInParts, receipt], "this-month", NOW).collected).toBe(200);
    expect(reportFigures([paidInParts, receipt], "last-month", NOW).collected).toBe(100);
  });

  it("keeps each currency's figures apart, the business's own first", () => {
    const documents = [
      invoice({ date: "2026-05-02", total: 100, currency_code: "USD" }),
      invoice({ date: "2026-05-02", total: 500, currency_code: "ZWG", amount_paid: 200 }),
      invoice({ date: "2026-05-03", total: 40 }),
    ];
    const figures = reportFiguresByCurrency(documents, "this-month", "USD", NOW).map(
      ({ currency, figures: { invoiced, collected, outstanding } }) => ({
        currency,
        invoiced,
        collected,
        outstanding,
      }),
    );
    expect(figures).toEqual([
      { currency: "USD", invoiced: 140, collected: 0, outstanding: 140 },
      { currency: "ZWG", invoiced: 500, collected: 200, outstanding: 300 },
    ]);
  });

  it("ages every unpaid invoice of all time from its due date, else its date", () => {
    const figures = reportFigures(
      [
        invoice({ due_date: "2026-05-20", total: 1 }),
        invoice({ due_date: "2026-05-19", total: 2 }),
        invoice({ due_date: "2026-04-20", total: 4 }),
        invoice({ due_date: "2026-04-19", total: 8 }),
        invoice({ due_date: "2026-03-21", total: 16 }),
        invoice({ due_date: "2026-03-20", total: 32 }),
        invoice({ date: "2024-05-01", total: 64 }),
        invoice({ total: 128 }),
        invoice({ due_date: "2026-01-01", total: 500, payment_status: "paid", amount_paid: 0 }),
        invoice({ due_date: "2026-01-01", total: 100.004, amount_paid: 100 }),
        invoice({
          due_date: "2026-06-30",
          total: 300,
          amount_paid: 100,
          payment_status: "partial",
        }),
        { type: "Quote", due_date: "2026-01-01", total: 1000 },
      ],
      "this-year",
      NOW,
    );
    expect(figures.ageing).toEqual({
      current: 1 + 200,
      days1to30: 2 + 4,
      days31to60: 8 + 16,
      days60plus: 32 + 64 + 128,
    });
    expect(figures.outstanding).toBe(455);
    // Dated two years ago: outstanding, yet in no figure of this year.
    expect(figures.invoiced).toBe(0);
  });

  it("ranks at most eight clients by invoiced value, ties in first-seen order, empty names as Unknown", () => {
    const names = ["Zed", "Amos", "", "Bea", "Cal", "Dot", "Eve", "Fay", "Gus"];
    const totals = [50, 50, 70, 10, 9, 8, 7, 6, 5];
    const figures = reportFigures(
      names.map((client_name, index) =>
        invoice({ date: "2026-05-05", client_name, total: totals[index] }),
      ),
      "this-month",
      NOW,
    );
    expect(figures.topClients.map((client) => client.name)).toEqual([
      "Unknown",
      "Zed",
      "Amos",
      "Bea",
      "Cal",
      "Dot",
      "Eve",
      "Fay",
    ]);
  });
});

describe("report CSV", () => {
  it("writes the exact rows with quoted cells, two-decimal amounts and no final line feed", () => {
    const documents: DocumentRecord[] = [
      invoice({
        date: "2026-05-02",
        due_date: "2026-05-19",
        client_name: 'Mai "Tendai" Stores',
        total: 1150,
        tax_rate: 15,
      }),
      { type: "Quote", date: "2026-05-03", total: 10 },
    ];
    const period: PeriodId = "all";
    documents.push(invoice({ date: "2026-05-04", total: 80, currency_code: "ZWG" }));
    const csv = reportCsv(reportFiguresByCurrency(documents, period, "USD", NOW), period, NOW);
    expect(csv).toBe(
      [
        '"Corvane Report","All Time"',
        '"Period","01 Jan 2000 to 31 Dec 2125"',
        "",
        '"Metric","Currency","Value"',
        '"Invoiced Total","USD","1150.00"',
        '"Collected","USD","0.00"',
        '"VAT Collected","USD","150.00"',
        '"Outstanding (all time)","USD","1150.00"',
        '"Invoices issued","USD","1"',
        '"Quotes issued","USD","1"',
        '"Invoiced Total","ZWG","80.00"',
        '"Collected","ZWG","0.00"',
        '"VAT Collected","ZWG","0.00"',
        '"Outstanding (all time)","ZWG","80.00"',
        '"Invoices issued","ZWG","1"',
        '"Quotes issued","ZWG","0"',
        "",
        '"Aged Receivables","Currency","Amount"',
        '"Current","USD","0.00"',
        '"1-30 days","USD","1150.00"',
        '"31-60 days","USD","0.00"',
        '"60+ days","USD","0.00"',
        '"Current","ZWG","0.00"',
        '"1-30 days","ZWG","80.00"',
        '"31-60 days","ZWG","0.00"',
        '"60+ days","ZWG","0.00"',
        "",
        '"Top Clients","Currency","Invoiced"',
        '"Mai ""Tendai"" Stores","USD","1150.00"',
        '"Unknown","ZWG","80.00"',
      ].join("\n"),
    );
  });
});
