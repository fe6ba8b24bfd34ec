import { describe, expect, it } from "vitest";
import {
  computeStoredTotals,
  computeTotals,
  loadDiscount,
  readFormNumber,
  readQuantity,
  storeDiscountAndTax,
} from "./totals";

describe("reading numbers from form fields", () => {
  it.each([
    ["12.5", 12.5],
    [" 7 ", 7],
    ["-3", -3],
    [".5", 0.5],
    ["1e3", 1000],
    [4, 4],
    ["", null],
    ["   ", null],
    ["abc", null],
    ["12abc", null],
    ["0x10", null],
    [Number.NaN, null],
    [null, null],
    [undefined, null],
  ])("reads %j as %j", (field, expected) => {
    expect(readFormNumber(field)).toBe(expected);
  });

  it.each([
    ["0", 1],
    ["", 1],
    ["abc", 1],
    ["2.5", 2.5],
    [3, 3],
  ])("counts quantity %j as %j", (field, expected) => {
    expect(readQuantity(field)).toBe(expected);
  });
});

describe("computeTotals", () => {
  it.each([
    {
      name: "no items",
      items: [],
      mode: "percent" as const,
      value: "10",
      tax: "15",
      expected: { subtotal: 0, discount: 0, net: 0, tax: 0, total: 0 },
    },
    {
      name: "10 % discount then 15 % tax",
      items: [{ price: "50", quantity: "4" }],
      mode: "percent" as const,
      value: "10",
      tax: "15",
      expected: { subtotal: 200, discount: 20, net: 180, tax: 27, total: 207 },
    },
    {
      name: "a fixed discount above the subtotal is not clamped",
      items: [{ price: "100", quantity: "1" }],
      mode: "fixed" as const,
      value: "150",
      tax: "15",
      expected: { subtotal: 100, discount: 150, net: -50, tax: -7.5, total: -57.5 },
    },
    {
      name: "quantity 0, empty and not a number count 1; 2.5 is kept",
      items: [
        { price: "10", quantity: "0" },
        { price: "10", quantity: "" },
        { price: "10", quantity: "abc" },
        { price: "10", quantity: "2.5" },
      ],
      mode: "none" as const,
      value: "99",
      tax: "",
      expected: { subtotal: 55, discount: 0, net: 55, tax: 0, total: 55 },
    },
    {
      name: "an empty price counts 0 and empty discount and tax count 0",
      items: [
        { price: "", quantity: "3" },
        { price: "2", quantity: 1 },
      ],
      mode: "fixed" as const,
      value: "",
      tax: "abc",
      expected: { subtotal: 2, discount: 0, net: 2, tax: 0, total: 2 },
    },
  ])("$name", ({ items, mode, value, tax, expected }) => {
    expect(computeTotals(items, mode, value, tax)).toEqual(expected);
  });

  it("rounds nothing on the way", () => {
    const totals = computeTotals([{ price: "0.1", quantity: "3" }], "none", "", "15");
    expect(totals.total).toBe(0.1 * 3 + (0.1 * 3 * 15) / 100);
  });
});

describe("discount and tax as stored and loaded", () => {
  it.each([
    ["percent", "10", "15", { discount_percent: 10, discount_amount: null, tax_rate: 15 }],
    ["fixed", "25.5", "0", { discount_percent: null, discount_amount: 25.5, tax_rate: null }],
    ["none", "10", "", { discount_percent: null, discount_amount: null, tax_rate: null }],
    ["percent", "0", "15", { discount_percent: null, discount_amount: null, tax_rate: 15 }],
  ] as const)("mode %s, value %j, tax %j", (mode, value, tax, expected) => {
    expect(storeDiscountAndTax(mode, value, tax)).toEqual(expected);
  });

  it.each([
    [
      { discount_percent: 10, discount_amount: 5 },
      { mode: "percent", value: 10 },
    ],
    [
      { discount_percent: 0, discount_amount: 5 },
      { mode: "fixed", value: 5 },
    ],
    [
      { discount_percent: null, discount_amount: 0 },
      { mode: "none", value: null },
    ],
  ])("loads %j as %j", (document, expected) => {
    expect(loadDiscount(document)).toEqual(expected);
  });

  it("recomputes a stored document's total as the editor stored it", () => {
    const items = [
      { price: "12.5", quantity: "2.5" },
      { price: "3", quantity: "" },
    ];
    const edited = computeTotals(items, "percent", "7.5", "15");
    const stored = {
      ...storeDiscountAndTax("percent", "7.5", "15"),
      items: items.map((item) => ({
        price: Number(item.price),
        quantity: readQuantity(item.quantity),
      })),
    };
    expect(computeStoredTotals(stored)).toEqual(edited);
    expect(
      computeStoredTotals({ discount_amount: 150, tax_rate: 15, items: [{ price: 100 }] }).total,
    ).toBe(-57.5);
  });
});
