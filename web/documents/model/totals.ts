import type { DocumentRecord, LineItem } from "./documentRecord";

export type DiscountMode = "none" | "percent" | "fixed";

export interface Totals {
  subtotal: number;
  discount: number;
  net: number;
  tax: number;
  total: number;
}

const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

/**
 * A form field read as a decimal number; text that is not a number counts as empty (null).
 * Numbers already held as numbers pass through when finite.
 */
export function readFormNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value !== "string") return null;
  const text = value.trim();
  if (!DECIMAL.test(text)) return null;
  const number = Number(text);
  return Number.isFinite(number) ? number : null;
}

/** An empty price counts 0. */
export function readPrice(value: unknown): number {
  return readFormNumber(value) ?? 0;
}

/** An empty quantity, and a quantity of 0, count 1. */
export function readQuantity(value: unknown): number {
  const quantity = readFormNumber(value);
  return quantity === null || quantity === 0 ? 1 : quantity;
}

export function lineAmount(price: number, quantity: number): number {
  return price * quantity;
}

function totalsFrom(subtotal: number, discount: number, taxRate: number): Totals {
  // Nothing is rounded or clamped: a discount above the subtotal gives a negative net.
  const net = subtotal - discount;
  const tax = (net * taxRate) / 100;
  return { subtotal, discount, net, tax, total: net + tax };
}

/** The one totals rule of the editor, the stored `total` and the PDFs; prices exclude tax. */
export function computeTotals(
  items: readonly Pick<LineItem, "price" | "quantity">[],
  discountMode: DiscountMode,
  discountValue: unknown,
  taxRate: unknown,
): Totals {
  let subtotal = 0;
  for (const item of items)
    subtotal += lineAmount(readPrice(item.price), readQuantity(item.quantity));
  const value = readFormNumber(discountValue) ?? 0;
  const discount =
    discountMode === "percent" ? (subtotal * value) / 100 : discountMode === "fixed" ? value : 0;
  return totalsFrom(subtotal, discount, readFormNumber(taxRate) ?? 0);
}

function isSetNumber(value: unknown): value is number | string {
  return value !== null && value !== undefined && value !== "";
}

/**
 * Totals recomputed from a stored document: a set `discount_amount` wins, else a set,
 * non-zero `discount_percent`; for a document saved from the editor this gives its `total`.
 */
export function computeStoredTotals(document: DocumentRecord): Totals {
  let subtotal = 0;
  for (const item of document.items ?? []) {
    const price = isSetNumber(item.price) ? Number(item.price) : 0;
    const quantity = isSetNumber(item.quantity) ? Number(item.quantity) : 1;
    subtotal += lineAmount(price, quantity);
  }
  const percent = Number(document.discount_percent);
  const discount = isSetNumber(document.discount_amount)
    ? Number(document.discount_amount)
    : isSetNumber(document.discount_percent) && percent !== 0
      ? (subtotal * percent) / 100
      : 0;
  const taxRate = isSetNumber(document.tax_rate) ? Number(document.tax_rate) : 0;
  return totalsFrom(subtotal, discount, taxRate);
}

export interface StoredDiscountAndTax {
  discount_percent: number | null;
  discount_amount: number | null;
  tax_rate: number | null;
}

/** The mode's value goes to its own column only; 0 and empty are stored as empty, tax included. */
export function storeDiscountAndTax(
  discountMode: DiscountMode,
  discountValue: unknown,
  taxRate: unknown,
): StoredDiscountAndTax {
  const nonZero = (value: unknown) => {
    const number = readFormNumber(value);
    return number === null || number === 0 ? null : number;
  };
  const discount = nonZero(discountValue);
  return {
    discount_percent: discountMode === "percent" ? discount : null,
    discount_amount: discountMode === "fixed" ? discount : null,
    tax_rate: nonZero(taxRate),
  };
}

/** The discount mode and value a stored document is loaded into the editor with. */
export function loadDiscount(document: DocumentRecord): {
  mode: DiscountMode;
  value: number | null;
} {
  const percent = readFormNumber(document.discount_percent);
  if (percent !== null && percent !== 0) return { mode: "percent", value: percent };
  const amount = readFormNumber(document.discount_amount);
  if (amount !== null && amount !== 0) return { mode: "fixed", value: amount };
  return { mode: "none", value: null };
}
