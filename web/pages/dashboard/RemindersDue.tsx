import { BellRing, Mail, MessageCircle } from "lucide-react";
import { useMemo, useState } from "react";
import { type BusinessSettings, getBusinessSettings } from "../../data/businessSettings";
import { type Client, listClients } from "../../data/clients";
import { listRemindableDocuments, type ReminderChannel, remindersSent } from "../../data/reminders";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import { formatDocumentDate } from "../../documents/model/dates";
import type { StoredDocument } from "../../documents/model/documentRecord";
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

interface Loaded {
  documents: StoredDocument[];
  sent: Map<string, Set<ReminderStage>>;
  settings: BusinessSettings | null;
  clients: Client[];
}

const stageLabel = (stage: ReminderStage) =>
  REMINDER_STAGES.find(({ id }) => id === stage)?.label ?? stage;

/** The invoices due a payment reminder today, each sent by one click on its channel. */
export function RemindersDue() {
  const showToast = useToast();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [sending, setSending] = useState<string | null>(null);
  // A failed load shows no list, as the dashboard's figures show none; it is not announced.
  useLoad(
    async () => {
      const [documents, sent, settings, clients] = await Promise.all([
        listRemindableDocuments(),
        remindersSent(),
        getBusinessSettings().catch(() => null),
        listClients().catch(() => []),
      ]);
      return { documents, sent, settings, clients };
    },
    { loaded: setLoaded },
    [],
  );
  const due = useMemo(
    () =>
      loaded
        ? remindersDue(
            loaded.documents,
            loaded.sent,
            readReminderSettings(loaded.settings?.payment_reminders),
          )
        : [],
    [loaded],
  );

  async function send(reminder: ReminderDue<StoredDocument>, channel: ReminderChannel) {
    if (!loaded) return;
    setSending(reminder.invoice.id);
    const notice = await withNotice(
      showToast,
      () => sendReminder(reminder, channel, loaded.settings, loaded.clients),
      { done: (sent) => sent, failed: "Reminder failed" },
    );
    setSending(null);
    // Null when the user cancelled or it failed (and the failure was said).
    if (notice === null) return;
    // Recorded at this stage, the invoice leaves the list until its next stage.
    setLoaded((current) => {
      if (!current) return current;
      const sent = new Map(current.sent);
      const stages = new Set(sent.get(reminder.invoice.id));
      sent.set(reminder.invoice.id, stages.add(reminder.stage));
      return { ...current, sent };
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
      {due.length > 0 && (
        <table className="data-table">
          <tbody>
            {due.map((reminder) => {
              const { invoice } = reminder;
              const symbol = currencySymbol(currencyOf(invoice, loaded?.settings?.currency_code));
              const number = invoice.document_number ?? "";
              return (
                <tr key={invoice.id}>
                  <td style={{ fontWeight: 700, color: "var(--brand)" }}>{number}</td>
                  <td>{invoice.client_name}</td>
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
