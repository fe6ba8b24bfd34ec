import { describe, expect, test } from "vitest";
import {
  DEFAULT_REMINDERS,
  fillReminder,
  type ReminderStage,
  readReminderSettings,
  remindersDue,
  reminderTextProblem,
  stageDue,
} from "./paymentReminders";

describe("fillReminder", () => {
  const text = "Dear {client}, {number} for {balance} was due {due_date}. {link}";
  test.each([
    [
      "every value, money in the invoice's currency",
      {
        client: "Chipo Farms",
        number: "INV-0042",
        balance: 1234.5,
        currencySymbol: "ZiG",
        dueDate: "2026-11-02",
        link: "https://example.com/inv.pdf",
      },
      "Dear Chipo Farms, INV-0042 for ZiG 1,234.50 was due 02 Nov 2026. https://example.com/inv.pdf",
    ],
    [
      "missing client, number, date and link read as neutral words, not gaps",
      { balance: 20, currencySymbol: "R" },
      "Dear Customer, for R 20.00 was due the due date.",
    ],
    [
      "a blank client name counts as none",
      { client: "  ", balance: 0.5, dueDate: "2026-01-31", link: "inv.pdf" },
      "Dear Customer, for $0.50 was due 31 Jan 2026. inv.pdf",
    ],
  ])("%s", (_, values, expected) => {
    expect(fillReminder(text, values)).toBe(expected);
  });

  test("a placeholder it does not know is left as typed, and repeats are all filled", () => {
    expect(fillReminder("{client} {client} {amount}", { client: "Ana", balance: 1 })).toBe(
      "Ana Ana {amount}",
    );
  });
});

describe("reminderTextProblem", () => {
  test.each([
    ["Hello {client}, pay {balance} by {due_date}: {link} ({number})", null],
    ["Hello {name} and {amount} and {name}", "Unknown placeholders {name}, {amount}"],
    ["Hello {Client}", "Unknown placeholder {Client}"],
    ["Braces used as text: {}", "Unknown placeholder {}"],
    ["x".repeat(2001), "Keep the text within 2000 characters"],
  ])("%s", (text, problem) => {
    expect(reminderTextProblem(text)).toBe(problem);
  });

  test("the default texts have no problem", () => {
    for (const { text } of Object.values(DEFAULT_REMINDERS)) {
      expect(reminderTextProblem(text)).toBeNull();
    }
  });
});

describe("readReminderSettings", () => {
  test("stored stages lie over the defaults; unreadable parts fall back", () => {
    const stored = JSON.stringify({
      after_7: { enabled: false, text: "Custom {client}" },
      after_30: { enabled: "yes", text: 12 },
      after_99: { enabled: true, text: "ignored" },
    });
    const settings = readReminderSettings(stored);
    expect(settings.after_7).toEqual({ enabled: false, text: "Custom {client}" });
    expect(settings.after_30).toEqual(DEFAULT_REMINDERS.after_30);
    expect(settings.before_due).toEqual(DEFAULT_REMINDERS.before_due);
    expect(Object.keys(settings)).toHaveLength(4);
    expect(readReminderSettings("{not json")).toEqual(DEFAULT_REMINDERS);
    expect(readReminderSettings(null)).toEqual(DEFAULT_REMINDERS);
  });
});

describe("stageDue", () => {
  const due = "2026-03-10";
  const none = new Set<ReminderStage>();
  const only = (...enabled: ReminderStage[]) =>
    readReminderSettings(
      JSON.stringify(
        Object.fromEntries(
          (["before_due", "after_1", "after_7", "after_30"] as const).map((id) => [
            id,
            { enabled: enabled.includes(id) },
          ]),
        ),
      ),
    );
  const all = DEFAULT_REMINDERS;
  test.each([
    ["four days before due", "2026-03-06", all, none, null],
    ["three days before due", "2026-03-07", all, none, "before_due"],
    ["on the due date", "2026-03-10", all, none, "before_due"],
    ["a day late", "2026-03-11", all, none, "after_1"],
    ["six days late, the 1-day reminder sent", "2026-03-16", all, new Set(["after_1"]), null],
    ["ten days late, never reminded: the 7-day text", "2026-03-20", all, none, "after_7"],
    ["across a month end", "2026-04-09", all, new Set(["after_7"]), "after_30"],
    ["overdue with only before-due on", "2026-03-12", only("before_due"), none, null],
    [
      "8 days late with the 7-day stage off",
      "2026-03-18",
      only("after_1", "after_30"),
      none,
      "after_1",
    ],
    ["nothing enabled", "2026-05-01", only(), none, null],
  ] as const)("%s", (_, today, settings, sent, expected) => {
    expect(stageDue(due, today, settings, sent as ReadonlySet<ReminderStage>)).toBe(expected);
  });

  test("an invoice without a due date is never reminded", () => {
    expect(stageDue(null, "2026-03-20", all, none)).toBeNull();
    expect(stageDue("", "2026-03-20", all, none)).toBeNull();
  });
});

describe("remindersDue", () => {
  const issued = "2026-03-01T09:00:00Z";
  const invoice = (id: string, fields: Record<string, unknown> = {}) => ({
    id,
    type: "Invoice",
    total: 100,
    amount_paid: 0,
    due_date: "2026-03-10",
    issued_at: issued,
    ...fields,
  });
  const now = new Date(2026, 2, 20, 12);

  test("only issued invoices with a balance left, not yet reminded at their stage", () => {
    const documents = [
      invoice("owed"),
      invoice("part-paid", { amount_paid: 60, due_date: "2026-03-19" }),
      invoice("draft", { issued_at: null }),
      invoice("paid", { amount_paid: 100 }),
      invoice("credited"),
      { id: "note", type: "Credit Note", total: 100, source_document_id: "credited" },
      invoice("reminded"),
      invoice("not yet due", { due_date: "2026-04-30" }),
    ];
    const sent = new Map([["reminded", new Set<ReminderStage>(["after_7"])]]);
    const due = remindersDue(documents, sent, DEFAULT_REMINDERS, now);
    expect(due.map(({ invoice: { id }, balance, stage }) => [id, balance, stage])).toEqual([
      ["owed", 100, "after_7"],
      ["part-paid", 40, "after_1"],
    ]);
  });
});
