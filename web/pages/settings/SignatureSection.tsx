import { PenLine, Trash2, Upload } from "lucide-react";
import { useRef } from "react";
import { Field } from "../../ui/widgets/Field";
import { FormCard } from "../../ui/widgets/FormCard";
import { SaveButton } from "./SaveButton";
import { type SectionProps, text } from "./settingsForm";

export function SignatureSection({
  form,
  set,
  saving,
  onSave,
  onSignature,
}: SectionProps & { onSignature: (file: File) => void }) {
  const fileInput = useRef<HTMLInputElement>(null);
  const image = text(form.signature_data_url);
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20, maxWidth: 640 }}>
      <FormCard
        icon={PenLine}
        title="Authorised Signature"
        subtitle="Appears in the bottom-right of every PDF document"
      >
        <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
          <Field label="Signature Image">
            <div style={{ display: "flex", alignItems: "center", gap: 16, flexWrap: "wrap" }}>
              <div
                style={{
                  width: 180,
                  height: 80,
                  borderRadius: 12,
                  border: "1.5px dashed var(--border-2)",
                  background: "#fff",
                  display: "flex",
                  alignItems: "center",
                  justifyContent: "center",
                  fontSize: 12,
                  color: "#9CA3AF",
                  boxSizing: "border-box",
                }}
              >
                {image ? (
                  <img
                    src={image}
                    alt="Signature"
                    style={{
                      maxWidth: "100%",
                      maxHeight: "100%",
                      objectFit: "contain",
                      padding: 6,
                    }}
                  />
                ) : (
                  "No signature"
                )}
              </div>
              <div style={{ display: "flex", flexDirection: "column", gap: 8 }}>
                <div style={{ display: "flex", gap: 8 }}>
                  <button
                    type="button"
                    className="btn btn-outline btn-sm"
                    onClick={() => fileInput.current?.click()}
                  >
                    <Upload size={14} />
                    Upload Signature
                  </button>
                  {image && (
                    <button
                      type="button"
                      className="btn btn-ghost btn-sm"
                      style={{ color: "var(--danger)" }}
                      onClick={() => set({ signature_data_url: "" })}
                    >
                      <Trash2 size={14} />
                      Remove
                    </button>
                  )}
                </div>
                <div style={{ fontSize: 12, color: "var(--text-3)" }}>
                  Transparent PNG works best. Max 1MB.
                </div>
              </div>
              <input
                ref={fileInput}
                type="file"
                accept="image/png,image/jpeg"
                aria-label="Signature file"
                hidden
                onChange={(event) => {
                  const file = event.target.files?.[0];
                  event.target.value = "";
                  if (file) onSignature(file);
                }}
              />
            </div>
          </Field>
          <Field label="Signatory Name">
            <input
              className="input"
              aria-label="Signatory Name"
              placeholder="e.g. Tendai Moyo"
              value={text(form.signature_name)}
              onChange={(event) => set({ signature_name: event.target.value })}
            />
          </Field>
          <Field label="Title / Position">
            <input
              className="input"
              aria-label="Title / Position"
              placeholder="e.g. Managing Director"
              value={text(form.signature_title)}
              onChange={(event) => set({ signature_title: event.target.value })}
            />
          </Field>
          <div
            style={{
              padding: "10px 14px",
              borderRadius: 10,
              fontSize: 12.5,
              color: "#3b82f6",
              background: "rgba(59,130,246,0.08)",
              border: "1px solid rgba(59,130,246,0.2)",
            }}
          >
            Tip: even without an image, adding a name &amp; title prints a signature line with the
            name beneath it.
          </div>
        </div>
      </FormCard>
      <SaveButton label="Save Signature" saving={saving} onSave={onSave} />
    </div>
  );
}
