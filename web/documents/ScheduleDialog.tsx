import { useState } from "react";
import type { MakeAs, ScheduleChoice } from "../data/recurringSchedules";
import { CheckboxLine } from "../ui/widgets/CheckboxLine";
import { FormDialog } from "../ui/widgets/FormDialog";
import { LabelledInput } from "../ui/widgets/LabelledInput";
import { SelectField } from "../ui/widgets/SelectField";
import type { Frequency } from "./model/recurringDates";

const FREQUENCIES: { value: Frequency; label: string }[] = [
  { value: "weekly", label: "Weekly" },
  { value: "fortnightly", label: "Every two weeks" },
  { value: "monthly", label: "Monthly" },
  { value: "quarterly", label: "Quarterly" },
  { value: "yearly", label: "Yearly" },
];

type Ending = "never" | "after" | "on";

const ENDINGS: { value: Ending; label: string }[] = [
  { value: "never", label: "Never" },
  { value: "after", label: "After a number of invoices" },
  { value: "on", label: "On a date" },
];

const MADE_AS: { value: MakeAs; label: string }[] = [
  { value: "draft", label: "A draft, to check and issue" },
  { value: "issued", label: "Issued at once" },
];

interface ScheduleForm {
  frequency: Frequency;
  dayOfMonth: string;
  startDate: string;
  ending: Ending;
  endAfter: string;
  endOn: string;
  skipWeekends: boolean;
  makeAs: MakeAs;
}

function formOf(terms: ScheduleChoice | null, today: string): ScheduleForm {
  return {
    frequency: terms?.frequency ?? "monthly",
    dayOfMonth: String(terms?.day_of_month ?? Number(today.slice(8, 10))),
    startDate: terms?.start_date ?? today,
    ending: terms?.end_after ? "after" : terms?.end_on ? "on" : "never",
    endAfter: String(terms?.end_after ?? 12),
    endOn: terms?.end_on ?? "",
    skipWeekends: terms?.skip_weekends ?? false,
    makeAs: terms?.make_as ?? "draft",
  };
}

/** The terms the form describes, or what is missing from it. */
function termsOf(form: ScheduleForm): ScheduleChoice | string {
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
    make_as: form.makeAs,
  };
}

/** The repeat form of an invoice: how often, from when, until when, and made as what. */
export function ScheduleDialog({
  title,
  terms,
  today,
  onSave,
  onClose,
}: {
  title: string;
  terms: ScheduleChoice | null;
  today: string;
  onSave: (terms: ScheduleChoice) => Promise<void>;
  onClose: () => void;
}) {
  const [form, setForm] = useState(() => formOf(terms, today));
  const [problem, setProblem] = useState("");
  const set = (change: Partial<ScheduleForm>) => setForm((current) => ({ ...current, ...change }));

  const save = async () => {
    const chosen = termsOf(form);
    if (typeof chosen === "string") {
      setProblem(chosen);
      return;
    }
    await onSave(chosen);
  };

  return (
    <FormDialog
      title={title}
      subtitle="Each invoice is made on its date, with the next number."
      saveLabel="Save Schedule"
      onSave={save}
      onClose={onClose}
    >
      <div className="form-grid-2">
        <SelectField
          label="Repeat"
          value={form.frequency}
          options={FREQUENCIES}
          onValue={(frequency) => set({ frequency })}
        />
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
        <SelectField
          label="Ends"
          value={form.ending}
          options={ENDINGS}
          onValue={(ending) => set({ ending })}
        />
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
      <SelectField
        label="Make each invoice as"
        value={form.makeAs}
        options={MADE_AS}
        onValue={(makeAs) => set({ makeAs })}
      />
      <CheckboxLine checked={form.skipWeekends} onChecked={(skipWeekends) => set({ skipWeekends })}>
        Skip weekends: a date on Saturday or Sunday moves to Monday
      </CheckboxLine>
      {problem && (
        <div role="alert" style={{ fontSize: 12.5, color: "var(--danger)" }}>
          {problem}
        </div>
      )}
    </FormDialog>
  );
}
