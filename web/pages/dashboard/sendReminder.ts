import type { BusinessSettings } from "../../data/businessSettings";
import { listClients } from "../../data/clients";
import { getDocument } from "../../data/documents";
import { type ReminderChannel, recordReminder } from "../../data/reminders";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import {
  fillReminder,
  type ReminderDue,
  readReminderSettings,
} from "../../documents/model/paymentReminders";
import { shareDocument } from "../../documents/output/shareDocument";
import { resolveClient } from "../../documents/resolveClient";

/**
 * Opens the channel with the stage's reminder text filled for the invoice, through the same path
 * as sharing it, and only once it opened records the reminder in the invoice's history. Resolves
 * with what to tell the user, or null when the user cancelled saving the PDF.
 */
export async function sendReminder(
  due: ReminderDue<{ id: string }>,
  channel: ReminderChannel,
  settings: BusinessSettings | null,
): Promise<string | null> {
  const [document, clients] = await Promise.all([
    getDocument(due.invoice.id),
    listClients().catch(() => []),
  ]);
  const text = readReminderSettings(settings?.payment_reminders)[due.stage].text;
  const { opened, notice } = await shareDocument({
    channel,
    document,
    settings,
    client: resolveClient(document, clients),
    message: (link) =>
      fillReminder(text, {
        client: document.client_name,
        number: document.document_number,
        balance: due.balance,
        currencySymbol: currencySymbol(currencyOf(document, settings?.currency_code)),
        dueDate: document.due_date,
        link,
      }),
  });
  if (!opened) return null;
  await recordReminder(document.id, due.stage, channel);
  return notice ? `${notice}. Reminder recorded` : "Reminder recorded";
}
