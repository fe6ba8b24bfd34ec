import { type FormEvent, useState } from "react";
import { CheckboxLine } from "../ui/widgets/CheckboxLine";
import { Field } from "../ui/widgets/Field";
import { LabelledInput } from "../ui/widgets/LabelledInput";
import { Modal } from "../ui/widgets/Modal";
import type { Frequency, ScheduleTerms } from "./model/recurringDates";

const FREQUENCIES: { value: Frequency; label: string }[] = [
  { value: "weekly", label: "Weekly" },
  { value: "fortnightly", label: "Every two weeks" },
  { value: "monthly", label: "Monthly" },
  { value: "quarterly", label: "Quarterly" },
  { value: "yearly", label: "Yearly" },
];

type Ending = "never" | "after" | "on";

interface ScheduleForm {
  frequency: Frequency;
  dayOfMonth: string;
  startDate: string;
  ending: Ending;
  endAfter: string;
  endOn: string;
  skipWeekends: boolean;
}

function formOf(terms: ScheduleTerms | null, today: string): ScheduleForm {
  return {
    frequency: terms?.frequency ?? "monthly",
    dayOfMonth: String(terms?.day_of_month ?? Number(today.slice(8, 10))),
    startDate: terms?.start_date ?? today,
    ending: terms?.end_after ? "after" : terms?.end_on ? "on" : "never",
    endAfter: String(terms?.end_after ?? 12),
    endOn: terms?.end_on ?? "",
    skipWeekends: terms?.skip_weekends ?? false,
  };
}

/** The terms the form describes, or what is missing from it. */
function termsOf(form: ScheduleForm): ScheduleTerms | string {
  const day = Number(form.dayOfMonth);
  if (form.frequency === "monthly" && !(Number.isInteger(day) && day >= 1 && day <= 31)) {
    return "The day of the month is a whole number from 1 to 31.";
  }
  if (!form.startDate) return "Choose a start date.";
  const count = Number(form.endAfter);
  if (form.ending === "after" && !(Number.isInteger(count) && count >= 1)) {
    return "The number of invoices is a whole number of at least 1.";
  }
  if (form.ending === "on" && !(form.endOn >= form.startDate)) {
    return "The end date is on or after the start date.";
  }
  return {
    frequency: form.frequency,
    day_of_month: form.frequency === "monthly" ? day : null,
    start_date: form.startDate,
    end_after: form.ending === "after" ? count : null,
    end_on: form.ending === "on" ? form.endOn : null,
    skip_weekends: form.skipWeekends,
  };
}

/** The repeat form of an invoice: how often, from when, until when. */
export function ScheduleDialog({
  title,
  terms,
  today,
  onSave,
  onClose,
}: {
  title: string;
  terms: ScheduleTerms | null;
  today: string;
  onSave: (terms: ScheduleTerms) => Promise<void>;
  onClose: () => void;
}) {
  const [form, setForm] = useState(() => formOf(terms, today));
  const [problem, setProblem] = useState("");
  const [saving, setSaving] = useState(false);
  const set = (change: Partial<ScheduleForm>) => setForm((current) => ({ ...current, ...change }));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const chosen = termsOf(form);
    if (typeof chosen === "string") {
      setProblem(chosen);
      return;
    }
    if (saving) return;
    setSaving(true);
    try {
      await onSave(chosen);
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      title={title}
      subtitle="Each invoice is made as a draft on its date, with the next number."
      width={480}
      maxWidth="calc(100vw - 32px)"
      onClose={onClose}
      onSubmit={submit}
      action={
        <button type="submit" className="btn btn-primary" disabled={saving}>
          Save Schedule
        </button>
      }
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>
        <div className="form-grid-2">
          <Field label="Repeat">
            <select
              className="input"
              aria-label="Repeat"
              value={form.frequency}
              onChange={(event) => set({ frequency: event.target.value as Frequency })}
            >
              {FREQUENCIES.map(({ value, label }) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </Field>
          {form.frequency === "monthly" && (
            <LabelledInput
              label="Day of the month"
              type="number"
              min={1}
              max={31}
              value={form.dayOfMonth}
              onValue={(dayOfMonth) => set({ dayOfMonth })}
            />
          )}
        </div>
        <LabelledInput
          label="Start date"
          type="date"
          required
          value={form.startDate}
          onValue={(startDate) => set({ startDate })}
        />
        <div className="form-grid-2">
          <Field label="Ends">
            <select
              className="input"
              aria-label="Ends"
              value={form.ending}
              onChange={(event) => set({ ending: event.target.value as Ending })}
            >
              <option value="never">Never</option>
              <option value="after">After a number of invoices</option>
              <option value="on">On a date</option>
            </select>
          </Field>
          {form.ending === "after" && (
            <LabelledInput
              label="Number of invoices"
              type="number"
              min={1}
              value={form.endAfter}
              onValue={(endAfter) => set({ endAfter })}
            />
          )}
          {form.ending === "on" && (
            <LabelledInput
              label="End date"
              type="date"
              value={form.endOn}
              onValue={(endOn) => set({ endOn })}
            />
          )}
        </div>
        <CheckboxLine
          checked={form.skipWeekends}
          onChecked={(skipWeekends) => set({ skipWeekends })}
        >
          Skip weekends: a date on Saturday or Sunday moves to Monday
        </CheckboxLine>
        {problem && (
          <div role="alert" style={{ fontSize: 12.5, color: "var(--danger)" }}>
            {problem}
          </div>
        )}
      </div>
    </Modal>
  );
}
