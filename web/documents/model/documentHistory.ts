import { REMINDER_STAGES } from "./paymentReminders";

/** One recorded change of a document, as its history lists it. */
export interface HistoryEntry {
  action: string;
  field: string | null;
  old_value: string | null;
  new_value: string | null;
}

/** A line's or a payment's stored description: a JSON record of its main values. */
function described(value: string | null): Record<string, unknown> {
  try {
    const parsed = JSON.parse(value ?? "");
    return typeof parsed === "object" && parsed !== null ? parsed : {};
  } catch {
    return {};
  }
}

const shown = (value: unknown) =>
  value === null || value === undefined ? "nothing" : String(value);

function line(value: string | null): string {
  const { name, quantity, price } = described(value);
  return `${shown(name)} (${shown(quantity)} × ${shown(price)})`;
}

const CHANNEL_NAMES: Record<string, string> = { whatsapp: "WhatsApp", email: "e-mail" };

function reminder(stage: string | null, channel: string | null): string {
  const label = REMINDER_STAGES.find(({ id }) => id === stage)?.label ?? shown(stage);
  return `Payment reminder sent by ${CHANNEL_NAMES[channel ?? ""] ?? shown(channel)} (${label.toLowerCase()})`;
}

function payment(value: string | null): string {
  const { amount, date, method } = described(value);
  return `${shown(amount)} on ${shown(date)}${method ? ` by ${method}` : ""}`;
}

/** The sentence that tells one entry of a document's history. */
export function describeHistoryEntry(entry: HistoryEntry): string {
  switch (entry.action) {
    case "created":
      return `Created${entry.new_value ? ` as ${entry.new_value}` : ""}`;
    case "issued":
      return `Issued as ${shown(entry.new_value)}`;
    case "changed":
      return `${(entry.field ?? "").replaceAll("_", " ")} changed from ${shown(entry.old_value)} to ${shown(entry.new_value)}`;
    case "line added":
      return `Line added: ${line(entry.new_value)}`;
    case "line changed":
      return `Line changed: ${line(entry.old_value)} to ${line(entry.new_value)}`;
    case "line removed":
      return `Line removed: ${line(entry.old_value)}`;
    case "payment added":
      return `Payment added: ${payment(entry.new_value)}`;
    case "payment changed":
      return `Payment changed: ${payment(entry.old_value)} to ${payment(entry.new_value)}`;
    case "payment removed":
      return `Payment removed: ${payment(entry.old_value)}`;
    case "credited":
      return `Credited by ${shown(entry.new_value)}`;
    case "reminder sent":
      return reminder(entry.field, entry.new_value);
    case "deleted":
      return "Deleted";
    case "restored":
      return "Restored from a backup";
    default:
      return entry.action;
  }
}
