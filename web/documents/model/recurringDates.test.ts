import { describe, expect, test } from "vitest";
import {
  datesDue,
  maxDatesAtOnce,
  nextDateFrom,
  occurrence,
  type ScheduleProgress,
  type ScheduleTerms,
} from "./recurringDates";

const terms = (changes: Partial<ScheduleTerms>): ScheduleTerms => ({
  frequency: "monthly",
  day_of_month: null,
  start_date: "2026-01-15",
  end_after: null,
  end_on: null,
  skip_weekends: false,
  ...changes,
});

const firstDates = (schedule: ScheduleTerms, count: number) =>
  Array.from({ length: count }, (_, n) => occurrence(schedule, n));

describe("the dates of a schedule", () => {
  test.each([
    [
      "weekly",
      { frequency: "weekly", start_date: "2026-12-28" },
      ["2026-12-28", "2027-01-04", "2027-01-11"],
    ],
    [
      "every two weeks",
      { frequency: "fortnightly", start_date: "2026-02-20" },
      ["2026-02-20", "2026-03-06", "2026-03-20"],
    ],
    [
      "monthly on the 31st keeps to month ends",
      { day_of_month: 31, start_date: "2026-01-01" },
      ["2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30"],
    ],
    [
      "monthly on the 29th in a leap year",
      { day_of_month: 29, start_date: "2028-01-29" },
      ["2028-01-29", "2028-02-29", "2028-03-29"],
    ],
    [
      "monthly starting after its day begins next month",
      { day_of_month: 10, start_date: "2026-01-20" },
      ["2026-02-10", "2026-03-10"],
    ],
    [
      "monthly without a day keeps the start's",
      { start_date: "2026-03-05" },
      ["2026-03-05", "2026-04-05"],
    ],
    [
      "quarterly from a month end",
      { frequency: "quarterly", start_date: "2026-11-30" },
      ["2026-11-30", "2027-02-28", "2027-05-30", "2027-08-30"],
    ],
    [
      "yearly from 29 February",
      { frequency: "yearly", start_date: "2028-02-29" },
      ["2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28", "2032-02-29"],
    ],
    // 2026-08-15 is a Saturday and 2026-11-15 a Sunday.
    [
      "skipping weekends moves to Monday",
      { day_of_month: 15, start_date: "2026-08-01", skip_weekends: true },
      ["2026-08-17", "2026-09-15", "2026-10-15", "2026-11-16"],
    ],
    // 31 January and 28 February 2026 are Saturdays.
    [
      "skipping weekends may cross into the next month",
      { day_of_month: 31, start_date: "2026-01-01", skip_weekends: true },
      ["2026-02-02", "2026-03-02", "2026-03-31"],
    ],
  ] as const)("%s", (_, changes, expected) => {
    expect(firstDates(terms(changes as Partial<ScheduleTerms>), expected.length)).toEqual(expected);
  });
});

describe("the dates due", () => {
  const progress = (changes: Partial<ScheduleProgress>): ScheduleProgress => ({
    ...terms({ day_of_month: 15 }),
    next_date: "2026-01-15",
    made_count: 0,
    ...changes,
  });

  test.each([
    ["nothing before the next date", {}, "2026-01-14", [], "2026-01-15"],
    ["the day itself", {}, "2026-01-15", ["2026-01-15"], "2026-02-15"],
    [
      "a program closed for three periods makes each with its own date",
      {},
      "2026-04-14",
      ["2026-01-15", "2026-02-15", "2026-03-15"],
      "2026-04-15",
    ],
    [
      "from the next date, not the start",
      { next_date: "2026-03-15", made_count: 2 },
      "2026-04-20",
      ["2026-03-15", "2026-04-15"],
      "2026-05-15",
    ],
    [
      "an end after three invoices counts those made before",
      { end_after: 3, made_count: 1, next_date: "2026-02-15" },
      "2026-12-31",
      ["2026-02-15", "2026-03-15"],
      null,
    ],
    [
      "an end on a date includes that date",
      { end_on: "2026-03-15" },
      "2026-12-31",
      ["2026-01-15", "2026-02-15", "2026-03-15"],
      null,
    ],
    [
      "an end on a date still ahead",
      { end_on: "2026-06-01" },
      "2026-02-01",
      ["2026-01-15"],
      "2026-02-15",
    ],
    ["an ended schedule", { next_date: null }, "2026-12-31", [], null],
  ] as const)("%s", (_, changes, today, dates, nextDate) => {
    expect(datesDue(progress(changes as Partial<ScheduleProgress>), today)).toEqual({
      dates,
      nextDate,
    });
  });

  test("a weekly schedule closed for over twenty years is made in bounded steps", () => {
    const due = datesDue(
      {
        ...terms({ frequency: "weekly", start_date: "2000-01-03" }),
        next_date: "2000-01-03",
        made_count: 0,
      },
      "2026-01-01",
    );
    expect(due.dates).toHaveLength(maxDatesAtOnce);
    expect(due.nextDate).toBe(
      occurrence(terms({ frequency: "weekly", start_date: "2000-01-03" }), maxDatesAtOnce),
    );
  });

  test.each([
    ["a new schedule starts on its first date", "2026-01-01", 0, "2026-01-15"],
    ["a resumed schedule skips the dates passed while paused", "2026-05-20", 2, "2026-06-15"],
    ["a schedule past its count has none", "2026-05-20", 6, null],
  ] as const)("%s", (_, from, made, expected) => {
    expect(nextDateFrom(terms({ day_of_month: 15, end_after: 6 }), from, made)).toBe(expected);
  });
});
