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
