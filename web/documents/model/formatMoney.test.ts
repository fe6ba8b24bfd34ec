import { describe, expect, it } from "vitest";
import { formatCompactMoney, formatMoney } from "./formatMoney";

describe("formatMoney", () => {
  it.each([
    [1234.5, "$", "$1,234.50"],
    [0, "$", "$0.00"],
    [1234.5678, "$", "$1,234.568"],
    [-5, "$", "$-5.00"],
    // Stored just below 11.5115 in binary; still rounded half away from zero as written.
    [11.5115, "$", "$11.512"],
    [-0.0005, "$", "$-0.001"],
    [-0.0001, "$", "$0.00"],
    [1234567.891, "ZAR ", "ZAR 1,234,567.891"],
    [1234.5, undefined, "$1,234.50"],
    [1234.5, "", "$1,234.50"],
    [null, "R", "R 0.00"],
    [undefined, null, "$0.00"],
    ["12.5", "£", "£12.50"],
  ])("formats %s with %j as %s", (amount, symbol, expected) => {
    expect(formatMoney(amount, symbol)).toBe(expected);
  });
});

describe("a currency's symbol before its amount", () => {
  // Signs touch the figure; symbols ending in a letter stand apart, whatever their length.
  it.each([
    ["$", "$300.00", "$1.5k"],
    ["£", "£300.00", "£1.5k"],
    ["€", "€300.00", "€1.5k"],
    ["Z$", "Z$300.00", "Z$1.5k"],
    ["ZiG", "ZiG 300.00", "ZiG 1.5k"],
    ["R", "R 300.00", "R 1.5k"],
    ["P", "P 300.00", "P 1.5k"],
    // An unknown currency shows its code; one already ending in a space gets no second.
    ["KES", "KES 300.00", "KES 1.5k"],
    ["ZAR ", "ZAR 300.00", "ZAR 1.5k"],
  ])("%s prints as %s and %s", (symbol, full, compact) => {
    expect(formatMoney(300, symbol)).toBe(full);
    expect(formatCompactMoney(1500, symbol)).toBe(compact);
  });
});

describe("formatCompactMoney", () => {
  it.each([
    [0, "$0"],
    [750, "$750"],
    [999.994, "$999.99"],
    [999.999, "$1k"],
    [1000, "$1k"],
    [1500, "$1.5k"],
    [2500, "$2.5k"],
    [12400, "$12.4k"],
    [999999, "$1M"],
    [1234567.891, "$1.23M"],
    [12_345_678, "$12.35M"],
    [1_234_560_000_000, "$1.23T"],
    [-2e9, "$-2B"],
    [-0.001, "$0"],
    ["2500000", "$2.5M"],
    [null, "$0"],
  ])("shortens %s to %s", (amount, expected) => {
    expect(formatCompactMoney(amount, "$")).toBe(expected);
  });

  it("labels a chart's usual ticks each differently", () => {
    for (const step of [250, 2500, 125_000, 250_000, 2_500_000, 12_500_000]) {
      const labels = [0, 1, 2, 3, 4, 5, 6, 7, 8].map((index) => formatCompactMoney(index * step));
      expect(new Set(labels).size, labels.join(" ")).toBe(labels.length);
    }
  });
});
