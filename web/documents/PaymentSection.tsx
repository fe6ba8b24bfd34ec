import { Wallet } from "lucide-react";
import { Field } from "../ui/widgets/Field";
import { FormCard } from "../ui/widgets/FormCard";
import type { EditorForm } from "./editorForm";
import { formatMoney } from "./model/formatMoney";
import { PAYMENT_METHODS, PAYMENT_TOLERANCE } from "./model/payments";
import { readFormNumber } from "./model/totals";
import { SummaryBox } from "./SummaryBox";

/** What a receipt says was paid, and how. */
export function PaymentSection({
  form,
  total,
  symbol,
  onChange,
}: {
  form: EditorForm;
  total: number;
  symbol: string;
  onChange: (patch: Partial<EditorForm>) => void;
}) {
  const paid = readFormNumber(form.amountPaid) ?? 0;
  const balance = total - paid;
  const owing = balance > PAYMENT_TOLERANCE;
  return (
    <FormCard icon={Wallet} title="Payment">
      <div style={{ display: "grid", gap: 14 }}>
        <div className="form-grid-2">
          <Field label={`Amount Paid (${symbol})`}>
            <input
              className="input"
              type="number"
              min={0}
              step={0.01}
              placeholder={total ? total.toFixed(2) : "0.00"}
              value={form.amountPaid}
              onChange={(event) => onChange({ amountPaid: event.target.value })}
            />
          </Field>
          <Field label="Payment Method">
            <select
              className="input"
              value={form.paymentMethod}
              onChange={(event) => onChange({ paymentMethod: event.target.value })}
            >
              {PAYMENT_METHODS.map((method) => (
                <option key={method}>{method}</option>
              ))}
            </select>
          </Field>
        </div>
        <button
          type="button"
          className="btn btn-outline btn-sm"
          style={{ justifySelf: "start" }}
          onClick={() => onChange({ amountPaid: total.toFixed(2) })}
        >
          Paid in full ({formatMoney(total, symbol)})
        </button>
        <SummaryBox
          rows={[
            { label: "Total", amount: formatMoney(total, symbol) },
            {
              label: "Amount Paid",
              amount: formatMoney(paid, symbol),
              style: { color: "var(--success)" },
            },
            {
              label: owing ? "Balance Due" : "Balance",
              amount: formatMoney(Math.max(balance, 0), symbol),
              style: { fontWeight: 700, color: owing ? "var(--danger)" : "var(--success)" },
            },
          ]}
        />
      </div>
    </FormCard>
  );
}
