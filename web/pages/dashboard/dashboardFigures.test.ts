import { describe, expect, it } from "vitest";
import {
  type ChecklistFacts,
  checklistProgress,
  greeting,
  longDate,
  monthBuckets,
  statusColour,
  statusCounts,
} from "./dashboardFigures";

const NOW = new Date(2026, 2, 15, 10, 0);

describe("month buckets", () => {
  it("counts the six months up to now by document date; other types and months count nowhere; revenue is in the business's currency only", () => {
    const buckets = monthBuckets(
      [
        { type: "Invoice", date: "2026-03-02", total: 1500 },
        { type: "Invoice", date: "2026-03-31", total: "250.5", currency_code: "USD" },
        { type: "Invoice", date: "2026-03-20", total: 999, currency_code: "ZWG" },
        // Four invoices counted together, with their totals summed.
        { type: "Invoice", date: "2026-03", total: 100, documents: 4 },
        { type: "Invoice", date: "2026-01-10" },
        { type: "Quote", date: "2025-10-01" },
        { type: "Invoice", date: "2025-07-20", total: 900 },
        { type: "Receipt", date: "2026-03-05", total: 40 },
        { type: "Delivery Note", date: "2026-02-05" },
        { type: "Quote", date: null },
      ],
      "USD",
      NOW,
    );
    expect(buckets.map((bucket) => bucket.label)).toEqual([
      "Oct",
      "Nov",
      "Dec",
      "Jan",
      "Feb",
      "Mar",
    ]);
    expect(buckets.map(({ revenue, quotes, invoices }) => [revenue, quotes, invoices])).toEqual([
      [0, 1, 0],
      [0, 0, 0],
      [0, 0, 0],
      [0, 0, 1],
      [0, 0, 0],
      [1850.5, 0, 7],
    ]);
    expect(buckets[0]?.start).toEqual(new Date(2025, 9, 1));
  });

  it("takes a credit note off the revenue of its own month", () => {
    const buckets = monthBuckets(
      [
        { type: "Invoice", date: "2026-02-20", total: 300 },
        { type: "Credit Note", date: "2026-03-02", total: 100 },
        { type: "Credit Note", date: "2026-03-03", total: 40, currency_code: "ZWG" },
      ],
      "USD",
      NOW,
    );
    expect(buckets.slice(-2).map(({ revenue, invoices }) => [revenue, invoices])).toEqual([
      [300, 1],
      [-100, 0],
    ]);
  });
});

describe("status counts", () => {
  it("keeps the order of first occurrence, reads a missing status as draft, and repeats colours after five", () => {
    const counts = statusCounts([
      { status: "sent" },
      { status: null },
      { status: "paid" },
      { status: "sent" },
      { status: "draft" },
      { status: "paid", documents: 3 },
    ]);
    expect(counts).toEqual([
      { status: "sent", count: 2 },
      { status: "draft", count: 2 },
      { status: "paid", count: 4 },
    ]);
    expect(statusColour(5)).toBe(statusColour(0));
    expect(statusColour(4)).not.toBe(statusColour(0));
  });
});

describe("greeting and date line", () => {
  it.each([
    [11, 59, "Good morning"],
    [12, 0, "Good afternoon"],
    [16, 59, "Good afternoon"],
    [17, 0, "Good evening"],
  ])("at %i:%i says %s", (hour, minute, expected) => {
    expect(greeting(new Date(2026, 0, 1, hour, minute))).toBe(expected);
  });

  it("names the business and writes the long date", () => {
    expect(greeting(new Date(2026, 0, 1, 9), "Green Valley")).toBe("Good morning at Green Valley");
    expect(longDate(new Date(2026, 11, 14))).toBe("Monday, 14 December 2026");
    expect(longDate(new Date(2026, 2, 5))).toBe("Thursday, 05 March 2026");
  });
});

describe("getting-started checklist", () => {
  const complete = {
    business_name: "Green Valley",
    address: "Harare",
    logo_data_url: "data:image/png;base64,AA",
    currency_code: "USD",
    tax_rate: 0,
    signature_data_url: "data:image/png;base64,AA",
  };
  const facts = (change: Partial<ChecklistFacts>): ChecklistFacts => ({
    settings: complete,
    productCount: 1,
    clientCount: 1,
    documentCount: 1,
    ...change,
  });

  it.each([
    [
      "a new business",
      { settings: null, productCount: 0, clientCount: 0, documentCount: 0 },
      0,
      "profile",
    ],
    ["everything done", {}, 100, null],
    ["no documents", { documentCount: 0 }, 86, "document"],
    ["an empty tax rate", { settings: { ...complete, tax_rate: "" } }, 86, "money"],
    ["no address", { settings: { ...complete, address: "" } }, 86, "profile"],
    [
      "a logo link only",
      { settings: { ...complete, logo_data_url: null, logo_url: "x" } },
      100,
      null,
    ],
    [
      "three done",
      { settings: { currency_code: "USD", tax_rate: 15 }, documentCount: 0 },
      43,
      "profile",
    ],
  ] as const)("with %s", (_name, change, percent, nextKey) => {
    const progress = checklistProgress(facts(change as Partial<ChecklistFacts>));
    expect(progress.percent).toBe(percent);
    expect(progress.nextKey).toBe(nextKey);
  });
});
