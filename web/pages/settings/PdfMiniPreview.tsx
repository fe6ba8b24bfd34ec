import { Eye } from "lucide-react";
import { FormCard } from "../../ui/widgets/FormCard";
import { type SettingsForm, text } from "./settingsForm";

/** A quotation in miniature, drawn from the unsaved form. */
export function PdfMiniPreview({ form }: { form: SettingsForm }) {
  const brand = text(form.primary_color) || "#0A2472";
  const symbol = text(form.currency_symbol);
  const cell = { padding: "5px 6px", fontSize: 9 } as const;
  return (
    <FormCard icon={Eye} title="PDF Preview" subtitle="How your documents will look">
      <div
        data-testid="pdf-mini-preview"
        style={{
          background: "#fff",
          color: "#111827",
          borderRadius: 8,
          border: "1px solid #E5E7EB",
          overflow: "hidden",
          boxShadow: "var(--shadow-md)",
        }}
      >
        <div style={{ height: 5, background: brand }} />
        <div style={{ padding: 16 }}>
          <div style={{ display: "flex", justifyContent: "space-between", gap: 12 }}>
            <div>
              <div style={{ fontSize: 16, fontWeight: 800, color: brand }}>
                {text(form.business_name) || "Your Business"}
              </div>
              <div style={{ fontSize: 10, color: "#6B7280", whiteSpace: "pre-line" }}>
                {text(form.address) || "123 Main St, Harare"}
              </div>
            </div>
            <div style={{ textAlign: "right" }}>
              <div style={{ fontSize: 18, fontWeight: 800, color: brand }}>QUOTATION</div>
              <div style={{ fontSize: 10, color: "#6B7280" }}>#QQ-0001</div>
            </div>
          </div>
          <div style={{ height: 1, background: "#E5E7EB", margin: "12px 0" }} />
          <div style={{ fontSize: 9, fontWeight: 700, color: "#9CA3AF", letterSpacing: 0.5 }}>
            BILL TO
          </div>
          <div style={{ fontSize: 11, fontWeight: 600, marginBottom: 10 }}>Sample Client</div>
          <table style={{ width: "100%", borderCollapse: "collapse" }}>
            <thead>
              <tr style={{ background: brand, color: "#fff" }}>
                <th style={{ ...cell, textAlign: "left" }}>Description</th>
                <th style={cell}>Qty</th>
                <th style={{ ...cell, textAlign: "right" }}>Price</th>
                <th style={{ ...cell, textAlign: "right" }}>Total</th>
              </tr>
            </thead>
            <tbody>
              <tr style={{ borderBottom: "1px solid #F3F4F6" }}>
                <td style={cell}>Web Development Services</td>
                <td style={{ ...cell, textAlign: "center" }}>1</td>
                <td style={{ ...cell, textAlign: "right" }}>{symbol}500.00</td>
                <td style={{ ...cell, textAlign: "right" }}>{symbol}500.00</td>
              </tr>
            </tbody>
          </table>
          <div
            style={{
              textAlign: "right",
              marginTop: 10,
              fontSize: 12,
              fontWeight: 800,
              color: brand,
            }}
          >
            TOTAL: {symbol}500.00
          </div>
        </div>
      </div>
    </FormCard>
  );
}
