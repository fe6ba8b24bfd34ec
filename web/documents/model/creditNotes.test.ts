import { describe, expect, it } from "vitest";
import { receivables } from "./payments";

const now = new Date(2026, 11, 15, 12);
const invoice = {
  id: "inv-1",
  type: "Invoice",
  total: 115,
  amount_paid: 40,
  payment_status: null,
  due_date: "2026-12-01",
  source_document_id: null,
};
const creditOf = (total: number, source = "inv-1") => ({
  id: `cn-${total}-${source}`,
  type: "Credit Note",
  total,
  amount_paid: null,
  payment_status: null,
  due_date: null,
  source_document_id: source,
});

describe("receivables with credit notes", () => {
  it.each([
    ["no credit note", [], 75, 1],
    ["a credit note in part", [creditOf(15)], 60, 1],
    ["two credit notes that settle it", [creditOf(50), creditOf(25)], 0, 0],
    ["a credit note of another invoice", [creditOf(15, "inv-2")], 75, 1],
  ])("with %s the invoice is owed what is left", (_, credits, outstanding, overdue) => {
    const figures = receivables([invoice, ...credits], now);
    expect(figures.outstanding).toBeCloseTo(outstanding);
    expect(figures.overdue).toBe(overdue);
    expect(figures.owed.map((entry) => entry.balance)).toEqual(outstanding ? [outstanding] : []);
  });
});
