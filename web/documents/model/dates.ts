export const MONTH_NAMES = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
] as const;

/** "Sep" for the month of index 8; undefined for an index that names no month. */
export function shortMonthName(index: number): string | undefined {
  return MONTH_NAMES[index]?.slice(0, 3);
}

const pad = (value: number) => String(value).padStart(2, "0");

/** Today in UTC as YYYY-MM-DD: the date of new documents, copies and file names. */
export function todayIso(now: Date = new Date()): string {
  return now.toISOString().slice(0, 10);
}

/** Today on the user's own calendar, for deciding what is overdue. */
export function localTodayIso(now: Date = new Date()): string {
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

// Dates are read from their text, never through Date, so no time zone can move them a day.
function dateParts(
  value: string | null | undefined,
): { year: string; month: string; day: string } | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(value ?? "");
  const month = match ? shortMonthName(Number(match[2]) - 1) : undefined;
  if (!match || !month) return null;
  return { year: match[1] as string, month, day: match[3] as string };
}

/** "05 Mar 2025"; a missing date gives `missing` ("---" in rows, "No date" on cards). */
export function formatDocumentDate(value: string | null | undefined, missing = "---"): string {
  const parts = dateParts(value);
  return parts ? `${parts.day} ${parts.month} ${parts.year}` : missing;
}

/** "05 Mar", the due-date form of the lists. */
export function formatDueDate(value: string | null | undefined, missing = "---"): string {
  const parts = dateParts(value);
  return parts ? `${parts.day} ${parts.month}` : missing;
}
