import { formatDocumentDate, localTodayIso } from "./dates";
import type { DocumentRecord } from "./documentRecord";
import { formatMoney } from "./formatMoney";
import { receivables } from "./payments";

/** When a reminder goes out, counted in days from the invoice's due date. */
export const REMINDER_STAGES = [
  { id: "before_due", label: "Before due", fromDay: -3 },
  { id: "after_1", label: "1 day overdue", fromDay: 1 },
  { id: "after_7", label: "7 days overdue", fromDay: 7 },
  { id: "after_30", label: "30 days overdue", fromDay: 30 },
] as const;

export type ReminderStage = (typeof REMINDER_STAGES)[number]["id"];

export interface StageReminder {
  enabled: boolean;
  text: string;
}

export type ReminderSettings = Record<ReminderStage, StageReminder>;

export const REMINDER_PLACEHOLDERS = ["client", "number", "balance", "due_date", "link"] as const;

/** Longer than a message anyone sends; the settings row keeps all four within its bound. */
export const MAX_REMINDER_TEXT = 2000;

export const DEFAULT_REMINDERS: ReminderSettings = {
  before_due: {
    enabled: true,
    text: "Hello {client}, a friendly reminder that invoice {number} for {balance} is due on {due_date}. {link}",
  },
  after_1: {
    enabled: true,
    text: "Hello {client}, invoice {number} for {balance} was due on {due_date}. Please arrange payment at your earliest convenience. {link}",
  },
  after_7: {
    enabled: true,
    text: "Hello {client}, invoice {number} is now a week overdue; {balance} remains unpaid since {due_date}. {link}",
  },
  after_30: {
    enabled: true,
    text: "Hello {client}, invoice {number} is 30 days overdue with {balance} outstanding since {due_date}. Please contact us to settle it. {link}",
  },
};

/**
 * The stored reminder settings laid over the defaults, stage by stage. Anything unreadable in
 * the stored JSON falls back to the default of its stage.
 */
export function readReminderSettings(stored: unknown): ReminderSettings {
  let parsed: unknown = null;
  try {
    parsed = typeof stored === "string" ? JSON.parse(stored) : null;
  } catch {
    parsed = null;
  }
  const record = typeof parsed === "object" && parsed !== null ? parsed : {};
  const settings = { ...DEFAULT_REMINDERS };
  for (const { id } of REMINDER_STAGES) {
    const stage = (record as Record<string, unknown>)[id];
    if (typeof stage !== "object" || stage === null) continue;
    const { enabled, text } = stage as Partial<StageReminder>;
    settings[id] = {
      enabled: typeof enabled === "boolean" ? enabled : DEFAULT_REMINDERS[id].enabled,
      text:
        typeof text === "string" ? text.slice(0, MAX_REMINDER_TEXT) : DEFAULT_REMINDERS[id].text,
    };
  }
  return settings;
}

const PLACEHOLDER = /\{([^{}\s]*)\}/g;

/** What is wrong with one stage's text, or null: an unknown placeholder, or too long. */
export function reminderTextProblem(text: string): string | null {
  if (text.length > MAX_REMINDER_TEXT) {
    return `Keep the text within ${MAX_REMINDER_TEXT} characters`;
  }
  const known: readonly string[] = REMINDER_PLACEHOLDERS;
  const unknown = [...text.matchAll(PLACEHOLDER)]
    .map((match) => match[0])
    .filter((placeholder) => !known.includes(placeholder.slice(1, -1)));
  if (unknown.length === 0) return null;
  return `Unknown placeholder${unknown.length > 1 ? "s" : ""} ${[...new Set(unknown)].join(", ")}`;
}

export interface ReminderValues {
  client?: string | null;
  number?: string | null;
  balance: number;
  currencySymbol?: string | null;
  dueDate?: string | null;
  /** A link to the PDF, or the name of the saved PDF to attach. */
  link?: string | null;
}

/**
 * The message sent: the stage's text with each placeholder filled. A value the invoice lacks
 * leaves a neutral word rather than a gap, so the message still reads; a placeholder that is
 * not known is left as typed.
 */
export function fillReminder(text: string, values: ReminderValues): string {
  const filled: Record<string, string> = {
    client: values.client?.trim() || "Customer",
    number: values.number?.trim() || "",
    balance: formatMoney(values.balance, values.currencySymbol),
    due_date: formatDocumentDate(values.dueDate, "the due date"),
    link: values.link?.trim() || "",
  };
  return text
    .replace(PLACEHOLDER, (placeholder, name: string) => filled[name] ?? placeholder)
    .replace(/[ \t]+$/gm, "")
    .replace(/ {2,}/g, " ")
    .trim();
}

/** Whole days from `from` to `to`, both YYYY-MM-DD. */
function daysBetween(from: string, to: string): number {
  const day = (iso: string) => Date.UTC(+iso.slice(0, 4), +iso.slice(5, 7) - 1, +iso.slice(8, 10));
  return Math.round((day(to) - day(from)) / 86_400_000);
}

/**
 * The stage at which an invoice due on `dueDate` is reminded on `today`, or null when none is.
 * Before its due date only the "before due" stage applies; once overdue, the latest enabled
 * stage it has reached, so an invoice first seen 10 days late gets the 7-day text, once.
 */
export function stageDue(
  dueDate: string | null | undefined,
  today: string,
  settings: ReminderSettings,
  alreadySent: ReadonlySet<ReminderStage>,
): ReminderStage | null {
  if (!dueDate || !/^\d{4}-\d{2}-\d{2}/.test(dueDate)) return null;
  const days = daysBetween(dueDate.slice(0, 10), today);
  let reached: ReminderStage | null = null;
  for (const stage of REMINDER_STAGES) {
    if (!settings[stage.id].enabled || days < stage.fromDay) continue;
    if (stage.id === "before_due" && days > 0) continue;
    reached = stage.id;
  }
  return reached && !alreadySent.has(reached) ? reached : null;
}

export interface ReminderDue<T> {
  invoice: T;
  balance: number;
  stage: ReminderStage;
}

type RemindableFields = Pick<
  DocumentRecord,
  | "id"
  | "type"
  | "total"
  | "amount_paid"
  | "payment_status"
  | "due_date"
  | "source_document_id"
  | "issued_at"
>;

/**
 * The issued invoices with a balance left (after payments and credit notes) that are due a
 * reminder today and were not yet reminded at that stage, soonest due first.
 */
export function remindersDue<T extends RemindableFields>(
  documents: readonly T[],
  sent: ReadonlyMap<string, ReadonlySet<ReminderStage>>,
  settings: ReminderSettings,
  now: Date = new Date(),
): ReminderDue<T>[] {
  const today = localTodayIso(now);
  const due: ReminderDue<T>[] = [];
  for (const { invoice, balance } of receivables(documents, now).owed) {
    if (!invoice.issued_at) continue;
    const stage = stageDue(
      invoice.due_date,
      today,
      settings,
      sent.get(invoice.id ?? "") ?? new Set(),
    );
    if (stage) due.push({ invoice, balance, stage });
  }
  return due.sort((a, b) => String(a.invoice.due_date).localeCompare(String(b.invoice.due_date)));
}
