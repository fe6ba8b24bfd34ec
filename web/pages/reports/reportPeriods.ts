export type PeriodId = "this-month" | "last-month" | "this-quarter" | "this-year" | "all";

export const PERIODS: ReadonlyArray<{ id: PeriodId; label: string }> = [
  { id: "this-month", label: "This Month" },
  { id: "last-month", label: "Last Month" },
  { id: "this-quarter", label: "This Quarter" },
  { id: "this-year", label: "This Year" },
  { id: "all", label: "All Time" },
];

export function periodLabel(id: PeriodId): string {
  return PERIODS.find((period) => period.id === id)?.label ?? "";
}

const pad = (value: number) => String(value).padStart(2, "0");
const localIso = (date: Date) =>
  `${String(date.getFullYear()).padStart(4, "0")}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;

export interface PeriodBounds {
  /** First day, inclusive, as YYYY-MM-DD. */
  start: string;
  /** End day, exclusive, as YYYY-MM-DD. */
  end: string;
  /** The day before the end. */
  last: string;
}

/** The period's local calendar days. */
export function periodBounds(id: PeriodId, now = new Date()): PeriodBounds {
  const year = now.getFullYear();
  const month = now.getMonth();
  const day = (y: number, m: number, d = 1) => {
    const date = new Date(2000, 0, 1);
    date.setFullYear(y, m, d);
    return date;
  };
  let start: Date;
  let end: Date;
  switch (id) {
    case "this-month":
      start = day(year, month);
      end = day(year, month + 1);
      break;
    case "last-month":
      start = day(year, month - 1);
      end = day(year, month);
      break;
    case "this-quarter": {
      const first = month - (month % 3);
      start = day(year, first);
      end = day(year, first + 3);
      break;
    }
    case "this-year":
      start = day(year, 0);
      end = day(year + 1, 0);
      break;
    default:
      start = day(2000, 0);
      end = day(year + 100, 0);
  }
  const last = day(end.getFullYear(), end.getMonth(), end.getDate() - 1);
  return { start: localIso(start), end: localIso(end), last: localIso(last) };
}
