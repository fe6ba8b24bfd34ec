import { shortMonthName } from "../documents/model/dates";
import { withSymbol } from "../documents/model/formatMoney";

// Intl rounds the shortest decimal form of a number half away from zero (its default mode).
const TWO_DECIMALS = new Intl.NumberFormat("en-US", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/** The symbol, then the amount with exactly two decimals: "$1,234.50", "R 12.00", "$-5.00". */
export function formatPdfMoney(amount: number | string | null | undefined, symbol: string): string {
  const number = Number(amount ?? 0);
  const value = Number.isFinite(number) ? number : 0;
  const digits = TWO_DECIMALS.format(Math.abs(value));
  // An amount that rounds to zero prints without a minus sign.
  const sign = value < 0 && digits !== "0.00" ? "-" : "";
  return withSymbol(symbol, `${sign}${digits}`);
}

// Printed documents write September as "Sept".
const pdfMonthName = (index: number) => (index === 8 ? "Sept" : shortMonthName(index));

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})/;

/**
 * "05 Mar 2026" from the stored calendar date, read as text so that the machine's time zone
 * never moves it; "—" when there is none.
 */
export function formatPdfDate(date: string | null | undefined): string {
  if (!date) return "—";
  const match = ISO_DATE.exec(date);
  const month = match ? pdfMonthName(Number(match[2]) - 1) : undefined;
  if (!match || !month) return date;
  return `${match[3]} ${month} ${match[1]}`;
}
