import { Coins, Image, Palette, Upload } from "lucide-react";
import { useRef } from "react";
import { currencyChoices, findCurrency } from "../../documents/model/currencies";
import { Field } from "../../ui/widgets/Field";
import { FormCard } from "../../ui/widgets/FormCard";
import { PdfMiniPreview } from "./PdfMiniPreview";
import { SaveButton } from "./SaveButton";
import { type SectionProps, text } from "./settingsForm";

export function AppearanceSection({
  form,
  set,
  saving,
  onSave,
  onLogo,
}: SectionProps & { onLogo: (file: File) => void }) {
  const logoInput = useRef<HTMLInputElement>(null);
  const colour = text(form.primary_color) || "#0A2472";
  return (
    <div
      style={{
        display: "grid",
        gridTemplateColumns: "repeat(auto-fit, minmax(300px, 1fr))",
        gap: 20,
        maxWidth: 900,
        alignItems: "start",
      }}
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
        <FormCard icon={Palette} title="Brand Colors" subtitle="Applied to all PDF documents">
          <Field label="Primary Brand Color">
            <div style={{ display: "flex", alignItems: "center", gap: 12 }}>
              <input
                type="color"
                aria-label="Primary Brand Color"
                value={colour}
                onChange={(event) => set({ primary_color: event.target.value })}
                style={{ width: 48, height: 48, border: "none", padding: 0, background: "none" }}
              />
              <div>
                <div style={{ fontSize: 12, color: "var(--text-3)" }}>Brand Color</div>
                <div
                  style={{ fontFamily: "var(--font-mono)", fontSize: 12, color: "var(--text-1)" }}
                >
                  {colour}
                </div>
              </div>
            </div>
          </Field>
          <div
            style={{
              height: 40,
              marginTop: 14,
              borderRadius: 8,
              background: colour,
              boxShadow: `0 6px 16px ${colour}55`,
            }}
          />
        </FormCard>
        <FormCard icon={Image} title="Business Logo" subtitle="Shown on PDF documents">
          <div style={{ display: "flex", alignItems: "center", gap: 16 }}>
            <div
              style={{
                width: 80,
                height: 80,
                borderRadius: 10,
                border: "1px solid var(--border)",
                background: "var(--surface-2)",
                display: "flex",
                alignItems: "center",
                justifyContent: "center",
                flexShrink: 0,
              }}
            >
              {form.logo_url ? (
                <img
                  src={text(form.logo_url)}
                  alt="Business logo"
                  style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain", padding: 8 }}
                />
              ) : (
                <Image size={28} color="var(--text-3)" />
              )}
            </div>
            <div>
              <button
                type="button"
                className="btn btn-outline"
                disabled={saving}
                onClick={() => logoInput.current?.click()}
              >
                <Upload size={15} />
                Upload Logo
              </button>
              <div style={{ fontSize: 12, color: "var(--text-3)", marginTop: 6 }}>
                PNG or JPG. Max 1MB.
              </div>
              <input
                ref={logoInput}
                type="file"
                accept="image/png,image/jpeg"
                aria-label="Logo file"
                hidden
                onChange={(event) => {
                  const file = event.target.files?.[0];
                  event.target.value = "";
                  if (file) onLogo(file);
                }}
              />
            </div>
          </div>
        </FormCard>
        <FormCard icon={Coins} title="Currency" subtitle="Default for all new documents">
          <Field label="Currency">
            <select
              className="input"
              aria-label="Currency"
              value={text(form.currency_code)}
              onChange={(event) => {
                const currency = findCurrency(event.target.value);
                if (currency)
                  set({ currency_code: currency.code, currency_symbol: currency.symbol });
              }}
            >
              {currencyChoices(text(form.currency_code)).map((currency) => (
                <option key={currency.code} value={currency.code}>
                  {currency.label}
                </option>
              ))}
            </select>
          </Field>
          <div style={{ marginTop: 8, fontSize: 12.5, color: "var(--success)", fontWeight: 600 }}>
            Selected: {text(form.currency_symbol)} ({text(form.currency_code)})
          </div>
        </FormCard>
        <SaveButton label="Save Appearance" saving={saving} onSave={onSave} />
      </div>
      <PdfMiniPreview form={form} />
    </div>
  );
}
