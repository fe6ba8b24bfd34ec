import { describe, expect, it } from "vitest";
import { formatMoney } from "./formatMoney";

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
    [null, "R", "R0.00"],
    [undefined, null, "$0.00"],
    ["12.5", "£", "£12.50"],
  ])("formats %s with %j as %s", (amount, symbol, expected) => {
    expect(formatMoney(amount, symbol)).toBe(expected);
  });
});
