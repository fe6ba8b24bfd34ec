import { BellRing, Mail, MessageCircle } from "lucide-react";
import { useMemo, useState } from "react";
import type { BusinessSettings } from "../../data/businessSettings";
import type { MoneyRow } from "../../data/dashboardStats";
import { type DocumentLabel, listDocumentLabels } from "../../data/documents";
import { type ReminderChannel, remindersSent } from "../../data/reminders";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import { formatDocumentDate } from "../../documents/model/dates";
import { formatMoney } from "../../documents/model/formatMoney";
import {
  REMINDER_STAGES,
  type ReminderDue,
  type ReminderStage,
  readReminderSettings,
  remindersDue,
} from "../../documents/model/paymentReminders";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { withNotice } from "../../ui/withNotice";
import { sendReminder } from "./sendReminder";

const stageLabel = (stage: ReminderStage) =>
  REMINDER_STAGES.find(({ id }) => id === stage)?.label ?? stage;

/**
 * The invoices due a payment reminder today, each sent by one click on its channel. The invoices
 * and credit notes are the dashboard's own read (null until it answers), which has no numbers or
 * client names; the reminders already sent and the due invoices' numbers and names are read here.
 */
export function RemindersDue({
  documents,
  settings,
}: {
  documents: readonly MoneyRow[] | null;
  settings: BusinessSettings | null;
}) {
  const showToast = useToast();
  const [sent, setSent] = useState<Map<string, Set<ReminderStage>> | null>(null);
  const [sending, setSending] = useState<string | null>(null);
  // A failed load shows no list, as the dashboard's figures show none; it is not announced.
  useLoad(remindersSent, { loaded: setSent }, []);
  const due = useMemo(
    () =>
      documents && sent
        ? remindersDue(documents, sent, readReminderSettings(settings?.payment_reminders))
        : [],
    [documents, sent, settings],
  );
  const loaded = documents !== null && sent !== null;
  // A due invoice is listed once its number and client are read; labels read once are kept, so
  // a reminder sent reads nothing more. Should the read fail, the invoices are listed unnamed.
  const [labels, setLabels] = useState<ReadonlyMap<string, DocumentLabel>>(() => new Map());
  const unlabelled = due.map(({ invoice }) => invoice.id).filter((id) => !labels.has(id));
  useLoad(
    () =>
      listDocumentLabels(unlabelled).catch(() =>
        unlabelled.map((id) => ({ id, document_number: null, client_name: null })),
      ),
    {
      loaded: (read) => {
        if (read.length === 0) return;
        setLabels(
          (current) => new Map([...current, ...read.map((label) => [label.id, label] as const)]),
        );
      },
    },
    [unlabelled.join(",")],
  );
  const listed = due.filter(({ invoice }) => labels.has(invoice.id));

  async function send(reminder: ReminderDue<MoneyRow>, channel: ReminderChannel) {
    setSending(reminder.invoice.id);
    const notice = await withNotice(showToast, () => sendReminder(reminder, channel, settings), {
      done: (sent) => sent,
      failed: "Reminder failed",
    });
    setSending(null);
    // Null when the user cancelled or it failed (and the failure was said).
    if (notice === null) return;
    // Recorded at this stage, the invoice leaves the list until its next stage.
    setSent((current) => {
      const updated = new Map(current);
      updated.set(
        reminder.invoice.id,
        new Set(current?.get(reminder.invoice.id)).add(reminder.stage),
      );
      return updated;
    });
  }

  return (
    <section className="card" aria-label="Reminders due" style={{ padding: "14px 18px" }}>
      <div
        style={{
          display: "flex",
          alignItems: "center",
          gap: 8,
          marginBottom: 10,
          fontSize: 13,
          fontWeight: 700,
          textTransform: "uppercase",
          letterSpacing: 0.8,
          color: "var(--text-2)",
        }}
      >
        <BellRing size={15} />
        Reminders due
      </div>
      {loaded && due.length === 0 && (
        <div style={{ fontSize: 13.5, color: "var(--text-3)" }}>
          No payment reminders are due today.
        </div>
      )}
      {listed.length > 0 && (
        <table className="data-table">
          <tbody>
            {listed.map((reminder) => {
              const { invoice } = reminder;
              const label = labels.get(invoice.id);
              const symbol = currencySymbol(currencyOf(invoice, settings?.currency_code));
              const number = label?.document_number ?? "";
              return (
                <tr key={invoice.id}>
                  <td style={{ fontWeight: 700, color: "var(--brand)" }}>{number}</td>
                  <td>{label?.client_name}</td>
                  <td>{formatMoney(reminder.balance, symbol)}</td>
                  <td>
                    {stageLabel(reminder.stage)} · due {formatDocumentDate(invoice.due_date)}
                  </td>
                  <td style={{ textAlign: "right", whiteSpace: "nowrap" }}>
                    <button
                      type="button"
                      className="btn btn-ghost btn-sm"
                      aria-label={`Send ${number} reminder by WhatsApp`}
                      disabled={sending !== null}
                      onClick={() => void send(reminder, "whatsapp")}
                    >
                      <MessageCircle size={14} />
                      WhatsApp
                    </button>
                    <button
                      type="button"
                      className="btn btn-ghost btn-sm"
                      aria-label={`Send ${number} reminder by e-mail`}
                      disabled={sending !== null}
                      onClick={() => void send(reminder, "email")}
                    >
                      <Mail size={14} />
                      Email
                    </button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </section>
  );
}
