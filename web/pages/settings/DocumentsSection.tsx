import { Hash } from "lucide-react";
import { Field } from "../../ui/widgets/Field";
import { FormCard } from "../../ui/widgets/FormCard";
import { SaveButton } from "./SaveButton";
import { type SectionProps, text, typedPrefix } from "./settingsForm";

export function DocumentsSection({ form, set, saving, onSave }: SectionProps) {
  const shown = text(form.doc_prefix) || "QQ";
  const code = {
    fontFamily: "var(--font-mono)",
    fontWeight: 700,
    color: "var(--brand)",
  } as const;
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20, maxWidth: 600 }}>
      <FormCard
        icon={Hash}
        title="Document Numbering"
        subtitle="Controls how document numbers are generated"
      >
        <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
          <Field label="Document Prefix">
            <input
              className="input"
              aria-label="Document Prefix"
              maxLength={6}
              placeholder="QQ"
              value={text(form.doc_prefix)}
              onChange={(event) => set({ doc_prefix: typedPrefix(event.target.value) })}
            />
            <div
              data-testid="prefix-preview"
              style={{ marginTop: 8, fontSize: 12.5, color: "var(--text-2)" }}
            >
              Preview: <span style={code}>{shown}-0001</span>,{" "}
              <span style={code}>{shown}-0042</span>
            </div>
          </Field>
          <Field label="Default Tax Rate (%)">
            <input
              className="input"
              type="number"
              aria-label="Default Tax Rate (%)"
              min={0}
              max={100}
              step={0.5}
              placeholder="15"
              value={form.tax_rate}
              onChange={(event) => set({ tax_rate: event.target.value })}
            />
          </Field>
        </div>
      </FormCard>
      <SaveButton label="Save Document Settings" saving={saving} onSave={onSave} />
    </div>
  );
}
