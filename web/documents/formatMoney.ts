// en-US grouping; the engine rounds the shortest decimal form of the number half away from
// zero (its default), so 11.5115 gives 11.512 although its binary value lies just below.
const MONEY = new Intl.NumberFormat("en-US", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 3,
});

/** The symbol, then the amount: "$1,234.50", "$1,234.568", "$-5.00". */
export function formatMoney(
  amount: number | string | null | undefined,
  symbol?: string | null,
): string {
  const number = Number(amount ?? 0);
  const value = Number.isFinite(number) ? number : 0;
  const digits = MONEY.format(Math.abs(value));
  // A value that rounds to zero, such as a balance of -0.0001, shows no minus sign.
  const sign = value < 0 && /[1-9]/.test(digits) ? "-" : "";
  return `${symbol || "$"}${sign}${digits}`;
}
