// The calendar of a recurring invoice. Dates are ISO calendar days (YYYY-MM-DD) and all
// arithmetic is in UTC, so a schedule yields the same days wherever the program runs.

export type Frequency = "weekly" | "fortnightly" | "monthly" | "quarterly" | "yearly";

export interface ScheduleTerms {
  frequency: Frequency;
  // The day a monthly schedule falls on; other frequencies keep the start date's day.
  day_of_month: number | null;
  start_date: string;
  end_after: number | null;
  end_on: string | null;
  skip_weekends: boolean;
}

export interface ScheduleProgress extends ScheduleTerms {
  next_date: string | null;
  made_count: number;
}

// A weekly schedule left closed for twenty years is still made in one go.
export const maxDatesAtOnce = 1000;

const dayMs = 86_400_000;

const parse = (date: string) => new Date(`${date}T00:00:00Z`);
const format = (date: Date) => date.toISOString().slice(0, 10);
const daysInMonth = (year: number, month: number) =>
  new Date(Date.UTC(year, month + 1, 0)).getUTCDate();

// The day `months` after the start's month, on `day` or the month's last day when it is shorter.
function inMonth(start: Date, months: number, day: number): Date {
  const year = start.getUTCFullYear();
  const month = start.getUTCMonth() + months;
  return new Date(Date.UTC(year, month, Math.min(day, daysInMonth(year, month))));
}

function nominal(terms: ScheduleTerms, n: number): Date {
  const start = parse(terms.start_date);
  switch (terms.frequency) {
    case "weekly":
      return new Date(start.getTime() + 7 * n * dayMs);
    case "fortnightly":
      return new Date(start.getTime() + 14 * n * dayMs);
    case "monthly": {
      const day = terms.day_of_month ?? start.getUTCDate();
      // A start after this month's day begins with the next month.
      const first = inMonth(start, 0, day) < start ? 1 : 0;
      return inMonth(start, first + n, day);
    }
    case "quarterly":
      return inMonth(start, 3 * n, start.getUTCDate());
    case "yearly":
      return inMonth(start, 12 * n, start.getUTCDate());
  }
}

// The n-th date of the schedule, counted from 0; a Saturday or Sunday moves to the Monday after
// when the schedule skips weekends.
export function occurrence(terms: ScheduleTerms, n: number): string {
  const date = nominal(terms, n);
  const weekday = date.getUTCDay();
  if (terms.skip_weekends && (weekday === 6 || weekday === 0)) {
    return format(new Date(date.getTime() + (weekday === 6 ? 2 : 1) * dayMs));
  }
  return format(date);
}

const periodDays: Record<Frequency, number> = {
  weekly: 7,
  fortnightly: 14,
  monthly: 28,
  quarterly: 89,
  yearly: 365,
};

// The index of the first date on or after `date`: estimated from the shortest length of a
// period, then walked forward.
function indexOnOrAfter(terms: ScheduleTerms, date: string): number {
  const days = (parse(date).getTime() - parse(terms.start_date).getTime()) / dayMs;
  let n = Math.max(0, Math.floor(days / (periodDays[terms.frequency] + 3)) - 1);
  while (occurrence(terms, n) < date) n += 1;
  return n;
}

const ended = (terms: ScheduleTerms, date: string, made: number) =>
  (terms.end_on !== null && date > terms.end_on) ||
  (terms.end_after !== null && made >= terms.end_after);

// The first date on or after `from` (never before the start), or null when the schedule has
// ended by then: the next date of a new schedule, or of one that resumes after a pause.
export function nextDateFrom(terms: ScheduleTerms, from: string, made: number): string | null {
  const date = occurrence(
    terms,
    indexOnOrAfter(terms, from > terms.start_date ? from : terms.start_date),
  );
  return ended(terms, date, made) ? null : date;
}

// The dates due by `today` that are not made yet, each on its own day, and the date after them
// (null once the schedule has ended).
export function datesDue(
  schedule: ScheduleProgress,
  today: string,
): { dates: string[]; nextDate: string | null } {
  if (schedule.next_date === null) return { dates: [], nextDate: null };
  const dates: string[] = [];
  let n = indexOnOrAfter(schedule, schedule.next_date);
  for (;;) {
    const date = occurrence(schedule, n);
    if (ended(schedule, date, schedule.made_count + dates.length)) {
      return { dates, nextDate: null };
    }
    if (date > today || dates.length === maxDatesAtOnce) return { dates, nextDate: date };
    dates.push(date);
    n += 1;
  }
}
