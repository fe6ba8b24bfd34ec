// en-US grouping; the engine rounds the shortest decimal form of the number half away from
// zero (its default), so 11.5115 gives 11.512 although its binary value lies just below.
const MONEY = new Intl.NumberFormat("en-US", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 3,
});

/**
 * The symbol before an amount's text. A sign such as "$" or "£" touches the figure; a symbol that
 * ends in a letter is set apart by a space, as printed currency usage (and Unicode's locale data)
 * writes it, so that "ZiG 300.00" does not read as one word.
 */
export function withSymbol(symbol: string, amount: string): string {
  return /\p{L}$/u.test(symbol) ? `${symbol} ${amount}` : `${symbol}${amount}`;
}

/** The symbol, then the amount: "$1,234.50", "$1,234.568", "$-5.00", "ZiG 300.00". */
export function formatMoney(
  amount: number | string | null | undefined,
  symbol?: string | null,
): string {
  const number = Number(amount ?? 0);
  const value = Number.isFinite(number) ? number : 0;
  const digits = MONEY.format(Math.abs(value));
  // A value that rounds to zero, such as a balance of -0.0001, shows no minus sign.
  const sign = value < 0 && /[1-9]/.test(digits) ? "-" : "";
  return withSymbol(symbol || "$", `${sign}${digits}`);
}

const COMPACT_UNITS = ["", "k", "M", "B", "T"];
const COMPACT = new Intl.NumberFormat("en-US", { maximumFractionDigits: 2 });
const toCents = (value: number) => Math.round(value * 100) / 100;

/**
 * The amount to two decimals of its largest unit, for where the full amount has no room:
 * "$950", "$1.5k", "$12.35M", "$-2B". 999,999 reads "$1M", not "$1,000k".
 */
export function formatCompactMoney(
  amount: number | string | null | undefined,
  symbol?: string | null,
): string {
  const number = Number(amount ?? 0);
  const size = Number.isFinite(number) ? Math.abs(number) : 0;
  let power = 0;
  while (power < COMPACT_UNITS.length - 1 && toCents(size / 1000 ** power) >= 1000) power += 1;
  const digits = `${COMPACT.format(toCents(size / 1000 ** power))}${COMPACT_UNITS[power]}`;
  const sign = number < 0 && digits !== "0" ? "-" : "";
  return withSymbol(symbol || "$", `${sign}${digits}`);
}
