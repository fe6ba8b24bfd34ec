import { ClipboardList } from "lucide-react";
import { Field } from "../ui/widgets/Field";
import { FormCard } from "../ui/widgets/FormCard";
import type { EditorForm } from "./editorForm";

/** The header fields that the "blinds", "orlesk" and "bld" designs print. */
export function QuoteDetailsSection({
  form,
  templateId,
  withTransport,
  symbol,
  locked,
  onChange,
}: {
  form: EditorForm;
  templateId: string;
  withTransport: boolean;
  symbol: string;
  /** An issued document keeps what it printed of its client; only the sales person stays open. */
  locked: boolean;
  onChange: (patch: Partial<EditorForm>) => void;
}) {
  const text = (label: string, key: keyof EditorForm, fixed = locked) => (
    <Field label={label}>
      <input
        className="input"
        disabled={fixed}
        value={String(form[key])}
        onChange={(event) => onChange({ [key]: event.target.value })}
      />
    </Field>
  );
  return (
    <FormCard
      icon={ClipboardList}
      title="Quote Details"
      subtitle={`Extra fields for the ${templateId} template`}
    >
      <div className="form-grid-2">
        {text("TIN Number", "tinNumber")}
        {text("Sales Person", "salesPerson", false)}
        {text("Client Phone", "clientPhone")}
        {text("Client Tax No.", "clientTaxNumber")}
        {withTransport && (
          <Field label={`Transport & Food (${symbol})`}>
            <input
              className="input"
              type="number"
              min={0}
              step={0.01}
              disabled={locked}
              value={form.transportAndFood}
              onChange={(event) => onChange({ transportAndFood: event.target.value })}
            />
          </Field>
        )}
      </div>
    </FormCard>
  );
}
