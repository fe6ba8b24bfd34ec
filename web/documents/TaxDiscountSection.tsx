import { Percent } from "lucide-react";
import { Field } from "../ui/widgets/Field";
import { FormCard } from "../ui/widgets/FormCard";
import type { EditorForm } from "./editorForm";
import { formatMoney } from "./model/formatMoney";
import { readFormNumber, type Totals } from "./model/totals";
import { SummaryBox } from "./SummaryBox";

export function TaxDiscountSection({
  form,
  totals,
  symbol,
  locked,
  onChange,
}: {
  form: EditorForm;
  totals: Totals;
  symbol: string;
  /** An issued document's tax and discount are fixed with its amounts. */
  locked: boolean;
  onChange: (patch: Partial<EditorForm>) => void;
}) {
  const taxRate = readFormNumber(form.taxRate) ?? 0;
  return (
    <FormCard icon={Percent} title="Tax & Discount">
      <div style={{ display: "grid", gap: 14 }}>
        <fieldset className="plain-fieldset form-grid-3" disabled={locked}>
          <Field label="VAT / Tax Rate (%)">
            <input
              className="input"
              type="number"
              min={0}
              max={100}
              step={0.5}
              placeholder="0"
              value={form.taxRate}
              onChange={(event) => onChange({ taxRate: event.target.value })}
            />
          </Field>
          <Field label="Discount Type">
            <select
              className="input"
              value={form.discountMode}
              onChange={(event) =>
                onChange({
                  discountMode: event.target.value as EditorForm["discountMode"],
                  discountValue: "",
                })
              }
            >
              <option value="none">No discount</option>
              <option value="percent">Percentage (%)</option>
              <option value="fixed">Fixed Amount</option>
            </select>
          </Field>
          {form.discountMode !== "none" && (
            <Field
              label={form.discountMode === "percent" ? "Discount %" : `Discount Amount (${symbol})`}
            >
              <input
                className="input"
                type="number"
                min={0}
                step={0.01}
                value={form.discountValue}
                onChange={(event) => onChange({ discountValue: event.target.value })}
              />
            </Field>
          )}
        </fieldset>
        <SummaryBox
          rows={[
            { label: "Subtotal", amount: formatMoney(totals.subtotal, symbol) },
            ...(totals.discount > 0
              ? [
                  {
                    label:
                      form.discountMode === "percent"
                        ? `Discount (${form.discountValue}%)`
                        : "Discount",
                    amount: `- ${formatMoney(totals.discount, symbol)}`,
                    style: { color: "var(--danger)" },
                  },
                ]
              : []),
            ...(taxRate > 0
              ? [{ label: `VAT (${form.taxRate}%)`, amount: formatMoney(totals.tax, symbol) }]
              : []),
            {
              label: "Total",
              amount: formatMoney(totals.total, symbol),
              style: {
                fontSize: 18,
                fontWeight: 700,
                color: "var(--text-1)",
                borderTop: "1px solid var(--border)",
                paddingTop: 10,
              },
            },
          ]}
        />
      </div>
    </FormCard>
  );
}
