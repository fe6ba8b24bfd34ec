import { describe, expect, test } from "vitest";
import { customerStatement } from "./customerStatement";
import type { StoredDocument } from "./documentRecord";

// One client's year: an invoice paid in two parts across the period's start, one paid in full
// at once before payments were kept one by one, a receipt of that payment (which must not count
// twice), a receipt on account, a credit note, a cancelled invoice and a quotation.
const documents: StoredDocument[] = [
  {
    id: "i1",
    type: "Invoice",
    document_number: "INV-0001",
    date: "2026-01-10",
    due_date: "2026-02-09",
    total: 1000,
  },
  {
    id: "i2",
    type: "Invoice",
    document_number: "INV-0002",
    date: "2026-02-15",
    due_date: "2026-03-01",
    total: 300,
    amount_paid: 300,
  },
  {
    id: "r1",
    type: "Receipt",
    document_number: "REC-0001",
    date: "2026-02-15",
    total: 300,
    amount_paid: 300,
    source_document_id: "i2",
  },
  {
    id: "i3",
    type: "Invoice",
    document_number: "INV-0003",
    date: "2026-03-20",
    due_date: "2026-04-19",
    total: 450.5,
  },
  {
    id: "i4",
    type: "Invoice",
    document_number: "INV-0004",
    date: "2026-05-02",
    due_date: "2026-05-02",
    total: 200,
  },
  { id: "r2", type: "Receipt", document_number: "REC-0002", date: "2026-05-10", total: 120 },
  { id: "c1", type: "Credit Note", document_number: "CN-0001", date: "2026-05-12", total: 50.25 },
  {
    id: "i5",
    type: "Invoice",
    document_number: "INV-0005",
    date: "2026-04-01",
    total: 999,
    status: "cancelled",
  },
  { id: "q1", type: "Quote", document_number: "QUO-0001", date: "2026-04-01", total: 5000 },
];
const payments = [
  { document_id: "i1", date: "2026-02-01", amount: 400 },
  { document_id: "i1", date: "2026-04-05", amount: "250" },
  { document_id: "q1", date: "2026-04-06", amount: 10 },
];

describe("customerStatement", () => {
  test.each([
    {
      period: "all of it",
      from: "2026-01-01",
      to: "2026-05-31",
      opening: 0,
      entries: [
        ["2026-01-10", "invoice", "INV-0001", 1000, 0, 1000],
        ["2026-02-01", "payment", "INV-0001", 0, 400, 600],
        ["2026-02-15", "invoice", "INV-0002", 300, 0, 900],
        ["2026-02-15", "payment", "INV-0002", 0, 300, 600],
        ["2026-03-20", "invoice", "INV-0003", 450.5, 0, 1050.5],
        ["2026-04-05", "payment", "INV-0001", 0, 250, 800.5],
        ["2026-05-02", "invoice", "INV-0004", 200, 0, 1000.5],
        ["2026-05-10", "receipt", "REC-0002", 0, 120, 880.5],
        ["2026-05-12", "credit", "CN-0001", 0, 50.25, 830.25],
      ],
      closing: 830.25,
      // INV-0004 is 29 days late, INV-0003 42 and the 350 left of INV-0001 111; the receipt
      // and the credit settle the oldest first, leaving INV-0001 at 179.75.
      ageing: { current: 0, days1to30: 200, days31to60: 450.5, over60: 179.75 },
    },
    {
      period: "from the second quarter",
      from: "2026-04-01",
      to: "2026-04-30",
      opening: 1050.5,
      entries: [["2026-04-05", "payment", "INV-0001", 0, 250, 800.5]],
      closing: 800.5,
      ageing: { current: 0, days1to30: 450.5, days31to60: 0, over60: 350 },
    },
  ])("$period", ({ from, to, opening, entries, closing, ageing }) => {
    const statement = customerStatement(documents, payments, { from, to });
    expect(statement.opening).toBe(opening);
    expect(
      statement.entries.map((e) => [e.date, e.kind, e.reference, e.debit, e.credit, e.balance]),
    ).toEqual(entries);
    expect(statement.closing).toBe(closing);
    expect(statement.ageing).toEqual(ageing);
  });
});
