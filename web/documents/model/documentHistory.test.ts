import { describe, expect, it } from "vitest";
import { describeHistoryEntry, type HistoryEntry } from "./documentHistory";

const entry = (action: string, values: Partial<HistoryEntry> = {}): HistoryEntry => ({
  action,
  field: null,
  old_value: null,
  new_value: null,
  ...values,
});

describe("describeHistoryEntry", () => {
  it.each([
    [entry("created", { new_value: "INV-0001" }), "Created as INV-0001"],
    [entry("issued", { new_value: "INV-0002" }), "Issued as INV-0002"],
    [
      entry("changed", { field: "payment_status", old_value: "unpaid", new_value: null }),
      "payment status changed from unpaid to nothing",
    ],
    [
      entry("line removed", { old_value: '{"name":"Paint","quantity":2.0,"price":10.5}' }),
      "Line removed: Paint (2 × 10.5)",
    ],
    [
      entry("payment added", { new_value: '{"date":"2026-12-15","amount":25,"method":"Cash"}' }),
      "Payment added: 25 on 2026-12-15 by Cash",
    ],
    // A value that is not the JSON record it should be still reads as something.
    [entry("line added", { new_value: "garbled" }), "Line added: nothing (nothing × nothing)"],
    [entry("credited", { new_value: "CN-0001" }), "Credited by CN-0001"],
    [
      entry("reminder sent", { field: "after_7", new_value: "whatsapp" }),
      "Payment reminder sent by WhatsApp (7 days overdue)",
    ],
    [
      entry("reminder sent", { field: "before_due", new_value: "email" }),
      "Payment reminder sent by e-mail (before due)",
    ],
  ])("%o reads %s", (given, expected) => {
    expect(describeHistoryEntry(given)).toBe(expected);
  });
});
