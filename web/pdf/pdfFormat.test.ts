import { describe, expect, test } from "vitest";
import { formatPdfDate, formatPdfMoney } from "./pdfFormat";

describe("formatPdfMoney", () => {
  test.each([
    [1234.5, "$", "$1,234.50"],
    [12, "R", "R 12.00"],
    [-300, "ZiG", "ZiG -300.00"],
    [11.5115, "$", "$11.51"],
    [0.005, "$", "$0.01"],
    [-0.005, "$", "$-0.01"],
    [2.675, "$", "$2.68"],
    [1234567.891, "$", "$1,234,567.89"],
    [null, "$", "$0.00"],
    [-57.5, "$", "$-57.50"],
    [-0.001, "$", "$0.00"],
  ])("%j with %s gives %s", (amount, symbol, expected) => {
    expect(formatPdfMoney(amount, symbol)).toBe(expected);
  });
});

describe("formatPdfDate", () => {
  test.each([
    ["2026-03-05", "05 Mar 2026"],
    ["2025-09-01", "01 Sept 2025"],
    ["2025-12-31", "31 Dec 2025"],
    ["2025-01-01T23:30:00Z", "01 Jan 2025"],
    ["", "—"],
    [null, "—"],
    [undefined, "—"],
  ])("%j prints %s", (date, expected) => {
    expect(formatPdfDate(date)).toBe(expected);
  });
});
