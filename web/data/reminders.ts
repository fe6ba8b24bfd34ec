import type { StoredDocument } from "../documents/model/documentRecord";
import type { ReminderStage } from "../documents/model/paymentReminders";
import { requireBackend } from "./backendClient";

export type ReminderChannel = "whatsapp" | "email";

/** Records in the invoice's history that its client was sent the reminder of `stage`. */
export async function recordReminder(
  documentId: string,
  stage: ReminderStage,
  channel: ReminderChannel,
): Promise<void> {
  await requireBackend()
    .rpc("record_reminder", { p_document_id: documentId, p_stage: stage, p_channel: channel })
    .throwOnError();
}

/** The stages at which each invoice has been reminded, by the invoice's id. */
export async function remindersSent(): Promise<Map<string, Set<ReminderStage>>> {
  const { data } = await requireBackend()
    .from("document_events")
    .select("document_id, field")
    .eq("action", "reminder sent")
    .throwOnError();
  const sent = new Map<string, Set<ReminderStage>>();
  for (const { document_id, field } of (data ?? []) as { document_id: string; field: string }[]) {
    const stages = sent.get(document_id) ?? new Set<ReminderStage>();
    stages.add(field as ReminderStage);
    sent.set(document_id, stages);
  }
  return sent;
}

// What deciding a reminder and writing its text need; credit notes lower their invoice's balance.
const REMINDER_COLUMNS =
  "id, type, document_number, client_id, client_name, due_date, total, amount_paid, payment_status, currency_code, currency_symbol, source_document_id, issued_at";

/** The invoices and credit notes, to work out which invoices are owed and due a reminder. */
export async function listRemindableDocuments(): Promise<StoredDocument[]> {
  const { data } = await requireBackend()
    .from("documents")
    .select(REMINDER_COLUMNS)
    .in("type", ["Invoice", "Credit Note"])
    .throwOnError();
  return (data ?? []) as StoredDocument[];
}
