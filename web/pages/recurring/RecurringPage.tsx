import { Pause, Pencil, Play, Repeat, Square } from "lucide-react";
import { useState } from "react";
import { Link } from "react-router";
import { listDocuments } from "../../data/documents";
import {
  endSchedule,
  listSchedules,
  type RecurringSchedule,
  type ScheduleChoice,
  setSchedulePaused,
  updateSchedule,
} from "../../data/recurringSchedules";
import { formatDocumentDate, localTodayIso } from "../../documents/model/dates";
import type { StoredDocument } from "../../documents/model/documentRecord";
import type { Frequency } from "../../documents/model/recurringDates";
import { ScheduleDialog } from "../../documents/ScheduleDialog";
import { errorMessage } from "../../ui/errorMessage";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { EmptyState } from "../../ui/widgets/EmptyState";
import { ListCard } from "../../ui/widgets/ListCard";
import { withNotice } from "../../ui/withNotice";

const EVERY: Record<Frequency, string> = {
  weekly: "Weekly",
  fortnightly: "Every two weeks",
  monthly: "Monthly",
  quarterly: "Quarterly",
  yearly: "Yearly",
};

const stateOf = (schedule: RecurringSchedule) =>
  schedule.next_date === null ? "Ended" : schedule.paused ? "Paused" : "Active";

// What the list shows of each schedule's invoice.
const TEMPLATE_COLUMNS = ["id", "document_number", "client_name"] as const;
type Template = Pick<StoredDocument, (typeof TEMPLATE_COLUMNS)[number]>;

/** The recurring invoices: when each makes its next invoice, and the controls to change that. */
export function RecurringPage() {
  const showToast = useToast();
  const [schedules, setSchedules] = useState<RecurringSchedule[]>([]);
  const [templates, setTemplates] = useState<Map<string, Template>>(new Map());
  const [editing, setEditing] = useState<RecurringSchedule | null>(null);
  // Each change counts up, which loads the list again with the backend's own figures.
  const [changes, setChanges] = useState(0);

  const loading = useLoad(
    () => Promise.all([listSchedules(), listDocuments("Invoice", TEMPLATE_COLUMNS)]),
    {
      loaded: ([loaded, invoices]) => {
        setSchedules(loaded);
        setTemplates(new Map(invoices.map((invoice) => [invoice.id, invoice])));
      },
      failed: (error) => showToast(`Could not load schedules: ${errorMessage(error)}`, "error"),
    },
    [showToast, changes],
  );

  const change = async (action: () => Promise<void>, done: string) => {
    const changed = await withNotice(showToast, action, {
      done,
      failed: "Could not change the schedule",
    });
    if (changed !== null) setChanges((count) => count + 1);
  };

  const saveEdit = async (terms: ScheduleChoice) => {
    if (!editing) return;
    const schedule = editing;
    await change(() => updateSchedule(schedule, terms), "Schedule saved");
    setEditing(null);
  };

  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
      <ListCard
        loading={loading}
        empty={
          schedules.length === 0 && (
            <EmptyState
              icon={Repeat}
              title="No recurring invoices yet"
              subtitle='Open an issued invoice and choose "Repeat…" to make it again on a schedule'
            />
          )
        }
      >
        <table className="data-table" aria-label="Recurring invoices">
          <thead>
            <tr>
              <th>Invoice</th>
              <th>Repeats</th>
              <th>Next date</th>
              <th>Last made</th>
              <th style={{ textAlign: "right" }}>Made</th>
              <th>State</th>
              <th style={{ width: 120 }} />
            </tr>
          </thead>
          <tbody>
            {schedules.map((schedule) => {
              const template = templates.get(schedule.template_document_id);
              const name = template?.document_number || "Deleted invoice";
              const state = stateOf(schedule);
              return (
                <tr key={schedule.id} data-schedule={schedule.id}>
                  <td>
                    {template ? (
                      <Link to={`/document/${template.id}`} style={{ fontWeight: 600 }}>
                        {name}
                      </Link>
                    ) : (
                      <span style={{ color: "var(--text-3)" }}>{name}</span>
                    )}
                    <div style={{ fontSize: 12, color: "var(--text-3)" }}>
                      {template?.client_name}
                    </div>
                  </td>
                  <td>{EVERY[schedule.frequency]}</td>
                  <td>{formatDocumentDate(schedule.next_date)}</td>
                  <td>{formatDocumentDate(schedule.last_made)}</td>
                  <td style={{ textAlign: "right" }}>{schedule.made_count}</td>
                  <td>{state}</td>
                  <td>
                    <div style={{ display: "flex", gap: 4, justifyContent: "flex-end" }}>
                      <button
                        type="button"
                        className="btn btn-ghost btn-icon"
                        aria-label={`Edit the schedule of ${name}`}
                        onClick={() => setEditing(schedule)}
                      >
                        <Pencil size={15} />
                      </button>
                      {state !== "Ended" && (
                        <button
                          type="button"
                          className="btn btn-ghost btn-icon"
                          aria-label={`${schedule.paused ? "Resume" : "Pause"} the schedule of ${name}`}
                          onClick={() =>
                            void change(
                              () => setSchedulePaused(schedule, !schedule.paused, localTodayIso()),
                              schedule.paused ? "Schedule resumed" : "Schedule paused",
                            )
                          }
                        >
                          {schedule.paused ? <Play size={15} /> : <Pause size={15} />}
                        </button>
                      )}
                      {state !== "Ended" && (
                        <button
                          type="button"
                          className="btn btn-ghost btn-icon"
                          aria-label={`End the schedule of ${name}`}
                          style={{ color: "var(--danger)" }}
                          onClick={() =>
                            void change(() => endSchedule(schedule.id), "Schedule ended")
                          }
                        >
                          <Square size={15} />
                        </button>
                      )}
                    </div>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </ListCard>
      {editing && (
        <ScheduleDialog
          title="Edit Schedule"
          terms={editing}
          today={localTodayIso()}
          onSave={saveEdit}
          onClose={() => setEditing(null)}
        />
      )}
    </div>
  );
}
