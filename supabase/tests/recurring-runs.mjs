// Recurring invoices as the page hands them to make_recurring_invoices, shared by the tests of
// both backends.
import { lines } from "./document-saves.mjs";

// The invoice a schedule copies: due fourteen days after its date.
export const template = {
  type: "Invoice",
  client_name: "Chipo Moyo",
  date: "2026-01-10",
  due_date: "2026-01-24",
  subject: "Monthly service",
  total: 30,
  currency_symbol: "R",
};
export const templateLines = lines("Service", "Support");

// A monthly schedule on the 15th, started in January and not run since.
export const monthly = {
  frequency: "monthly",
  day_of_month: 15,
  start_date: "2026-01-15",
  next_date: "2026-01-15",
};

// The program closed for three periods: January to March are due, April comes next.
export const threeMonths = {
  dates: ["2026-01-15", "2026-02-15", "2026-03-15"],
  next_date: "2026-04-15",
};

// Schedules that make fewer than the three months asked for: what differs from `monthly`, the
// dates made, and the schedule's next date afterwards.
export const limitedRuns = [
  ["an end after two invoices", { end_after: 2 }, ["2026-01-15", "2026-02-15"], null],
  ["an end on a date", { end_on: "2026-02-20" }, ["2026-01-15", "2026-02-15"], null],
  ["a paused schedule", { paused: true }, [], "2026-01-15"],
  ["an ended schedule", { next_date: null }, [], null],
  ["a later start", { start_date: "2026-02-01" }, ["2026-02-15", "2026-03-15"], "2026-04-15"],
  [
    "dates made before",
    { next_date: "2026-02-15", last_made: "2026-01-15", made_count: 1 },
    ["2026-02-15", "2026-03-15"],
    "2026-04-15",
  ],
];

// The due date of the invoice made on `date`: the template's fourteen days later.
export const dueDateOf = (date) => {
  const due = new Date(`${date}T00:00:00Z`);
  due.setUTCDate(due.getUTCDate() + 14);
  return due.toISOString().slice(0, 10);
};
