import { BellRing } from "lucide-react";
import {
  MAX_REMINDER_TEXT,
  REMINDER_PLACEHOLDERS,
  REMINDER_STAGES,
  type ReminderStage,
  readReminderSettings,
  reminderTextProblem,
  type StageReminder,
} from "../../documents/model/paymentReminders";
import { CheckboxLine } from "../../ui/widgets/CheckboxLine";
import { Field } from "../../ui/widgets/Field";
import { FormCard } from "../../ui/widgets/FormCard";
import { SaveButton } from "./SaveButton";
import type { SectionProps } from "./settingsForm";

export function RemindersSection({ form, set, saving, onSave }: SectionProps) {
  const reminders = readReminderSettings(form.payment_reminders);
  const change = (stage: ReminderStage, update: Partial<StageReminder>) =>
    set({
      payment_reminders: JSON.stringify({
        ...reminders,
        [stage]: { ...reminders[stage], ...update },
      }),
    });
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20, maxWidth: 700 }}>
      <FormCard
        icon={BellRing}
        title="Payment Reminders"
        subtitle="Invoices due a reminder are listed on the dashboard; each is sent only when you click."
      >
        <div style={{ display: "flex", flexDirection: "column", gap: 18 }}>
          <div style={{ fontSize: 12.5, color: "var(--text-2)" }}>
            Placeholders:{" "}
            {REMINDER_PLACEHOLDERS.map((name) => (
              <code key={name} style={{ marginRight: 8 }}>{`{${name}}`}</code>
            ))}
            <br />
            {"{link}"} is the link to the invoice's PDF, or the PDF's file name when it is saved for
            you to attach.
          </div>
          {REMINDER_STAGES.map(({ id, label }) => {
            const stage = reminders[id];
            return (
              <Field key={id} error={reminderTextProblem(stage.text) ?? undefined}>
                <CheckboxLine
                  checked={stage.enabled}
                  onChecked={(enabled) => change(id, { enabled })}
                >
                  {label}
                </CheckboxLine>
                <textarea
                  className="input"
                  aria-label={`${label} reminder text`}
                  rows={3}
                  maxLength={MAX_REMINDER_TEXT}
                  disabled={!stage.enabled}
                  value={stage.text}
                  onChange={(event) => change(id, { text: event.target.value })}
                  style={{ marginTop: 6 }}
                />
              </Field>
            );
          })}
        </div>
      </FormCard>
      <SaveButton label="Save Reminders" saving={saving} onSave={onSave} />
    </div>
  );
}
