import { UserRound } from "lucide-react";
import type { Client } from "../data/clients";
import { Field } from "../ui/widgets/Field";
import { FormCard } from "../ui/widgets/FormCard";
import { ClientNameField } from "./ClientNameField";
import type { EditorForm } from "./editorForm";

export function ClientDetailsSection({
  form,
  clients,
  hasSubject,
  locked,
  onChange,
}: {
  form: EditorForm;
  clients: readonly Client[];
  hasSubject: boolean;
  /** An issued document's client and date are fixed; its due date and subject are not. */
  locked: boolean;
  onChange: (patch: Partial<EditorForm>) => void;
}) {
  return (
    <FormCard icon={UserRound} title="Client Details">
      <div style={{ display: "grid", gap: 14 }}>
        <Field label="Client Name" required>
          <ClientNameField
            clients={clients}
            value={form.clientName}
            disabled={locked}
            onType={(clientName) => onChange({ clientName, clientId: "" })}
            onPick={(client) =>
              onChange({
                clientName: client.name,
                clientId: client.id,
                clientAddress: client.address ?? "",
              })
            }
          />
        </Field>
        <Field label="Address">
          <textarea
            className="input"
            rows={2}
            style={{ minHeight: 0 }}
            placeholder="Client address..."
            disabled={locked}
            value={form.clientAddress}
            onChange={(event) => onChange({ clientAddress: event.target.value })}
          />
        </Field>
        <div className="form-grid-2">
          <Field label="Date">
            <input
              className="input"
              type="date"
              disabled={locked}
              value={form.date}
              onChange={(event) => onChange({ date: event.target.value })}
            />
          </Field>
          <Field label="Due Date">
            <input
              className="input"
              type="date"
              value={form.dueDate}
              onChange={(event) => onChange({ dueDate: event.target.value })}
            />
          </Field>
        </div>
        {hasSubject && (
          <Field label="Subject / Reference">
            <input
              className="input"
              placeholder="e.g. Garden landscaping, Office supplies..."
              value={form.subject}
              onChange={(event) => onChange({ subject: event.target.value })}
            />
          </Field>
        )}
      </div>
    </FormCard>
  );
}
