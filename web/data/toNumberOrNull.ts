/**
 * Optional numeric fields: null for empty text, null or an absent value; otherwise the value as a
 * number (text must be a number as a whole, blanks alone give 0), null when not finite.
 */
export function toNumberOrNull(value: unknown): number | null {
  if (value === null || value === undefined || value === "") return null;
  const number = Number(value);
  return Number.isFinite(number) ? number : null;
}
