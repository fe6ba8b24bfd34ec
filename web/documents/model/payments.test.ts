import { describe, expect, it } from "vitest";
import { formatDocumentDate, formatDueDate, localTodayIso, todayIso } from "./dates";
import { paymentState, receiptPayment, settledFields } from "./payments";

// Noon local time on 10 March 2025: yesterday is the 9th, whatever the machine's zone.
const NOW = new Date(2025, 2, 10, 12, 0, 0);

describe("paymentState", () => {
  it.each([
    [{ total: 0, amount_paid: 0, payment_status: "" }, "unpaid"],
    [{ total: 100, amount_paid: 99.996 }, "paid"],
    [{ total: 100, amount_paid: 99.99 }, "partial"],
    [{ total: 100, amount_paid: null }, "unpaid"],
    [{ total: null, amount_paid: null }, "unpaid"],
    [{ total: 100, amount_paid: 100, payment_status: "partial" }, "partial"],
    [{ total: 100, payment_status: "partial", due_date: "2025-03-09" }, "overdue"],
    [{ total: 100, payment_status: "unpaid", due_date: "2025-03-10" }, "unpaid"],
    [{ total: 100, payment_status: "paid", due_date: "2020-01-01" }, "paid"],
    [{ total: 100, amount_paid: 100, due_date: "2020-01-01" }, "paid"],
  ])("%j is %s", (document, state) => {
    expect(paymentState(document, NOW).state).toBe(state);
  });

  it("gives total, paid and balance", () => {
    expect(paymentState({ total: 100, amount_paid: 40 }, NOW)).toMatchObject({
      total: 100,
      paid: 40,
      balance: 60,
    });
  });
});

describe("payment fields written", () => {
  it.each([
    ["", 100, { amount_paid: null, payment_status: "partial", status: "paid" }],
    ["abc", 0.004, { amount_paid: null, payment_status: "paid", status: "paid" }],
    ["99.996", 100, { amount_paid: 99.996, payment_status: "paid", status: "paid" }],
    ["50", 100, { amount_paid: 50, payment_status: "partial", status: "paid" }],
  ])("a receipt with %j entered against %s", (entered, total, expected) => {
    expect(receiptPayment(total, entered)).toEqual(expected);
  });

  it.each([
    [99.996, "sent", { payment_status: "paid", status: "paid" }],
    [99.99, "sent", { payment_status: "partial" }],
    [0, "draft", { payment_status: "unpaid" }],
    // A payment removed from a paid invoice leaves it owing again.
    [40, "paid", { payment_status: "partial", status: "sent" }],
    [0, "paid", { payment_status: "unpaid", status: "sent" }],
  ])("payments of %j against 100 on a %s invoice", (paid, status, expected) => {
    expect(settledFields(100, paid, status)).toEqual(expected);
  });
});

describe("dates", () => {
  it("takes today from UTC for documents and from the local calendar for overdue", () => {
    const lateEvening = new Date("2025-03-05T23:30:00Z");
    expect(todayIso(lateEvening)).toBe("2025-03-05");
    expect(localTodayIso(NOW)).toBe("2025-03-10");
  });

  it.each([
    ["2025-03-05", "05 Mar 2025", "05 Mar"],
    ["2024-12-31T22:00:00+00:00", "31 Dec 2024", "31 Dec"],
    [null, "---", "---"],
    ["", "---", "---"],
    ["2025-13-01", "---", "---"],
  ])("shows %j as %s and %s", (value, date, due) => {
    expect(formatDocumentDate(value)).toBe(date);
    expect(formatDueDate(value)).toBe(due);
  });

  it("shows a missing date on cards as No date", () => {
    expect(formatDocumentDate(undefined, "No date")).toBe("No date");
  });
});
