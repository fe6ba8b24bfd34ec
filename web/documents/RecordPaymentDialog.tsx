import { useState } from "react";
import { Modal } from "../ui/widgets/Modal";
import type { StoredDocument } from "./model/documentRecord";
import { formatMoney } from "./model/formatMoney";
import {
  DEFAULT_PAYMENT_METHOD,
  PAYMENT_METHODS,
  PAYMENT_TOLERANCE,
  paymentState,
} from "./model/payments";

/** Asks for the amount paid on an invoice and its method; the page records it. */
export function RecordPaymentDialog({
  invoice,
  settingsSymbol,
  onSave,
  onCancel,
}: {
  invoice: StoredDocument;
  settingsSymbol: string | null | undefined;
  onSave: (amountPaid: number, paymentMethod: string) => void;
  onCancel: () => void;
}) {
  const { total } = paymentState(invoice);
  const [amount, setAmount] = useState(() => total.toFixed(2));
  const [method, setMethod] = useState(invoice.payment_method || DEFAULT_PAYMENT_METHOD);
  const symbol = invoice.currency_symbol || settingsSymbol || "$";
  const typed = Number.parseFloat(amount);
  const paid = Number.isNaN(typed) ? 0 : typed;
  const difference = total - paid;
  const owing = difference > PAYMENT_TOLERANCE;

  return (
    <Modal
      title="Record Payment"
      subtitle={
        <>
          {invoice.document_number || invoice.type} · {invoice.client_name}
        </>
      }
      width={440}
      onClose={onCancel}
      action={
        <button type="button" className="btn btn-primary" onClick={() => onSave(paid, method)}>
          Save Payment
        </button>
      }
    >
      <div
        style={{
          padding: "14px 16px",
          borderRadius: 10,
          background: "var(--surface-2)",
          border: "1px solid var(--border)",
          display: "flex",
          justifyContent: "space-between",
          alignItems: "center",
          marginBottom: 16,
        }}
      >
        <span style={{ fontSize: 13, color: "var(--text-2)" }}>Invoice Total</span>
        <span className="mono" style={{ fontSize: 16, fontWeight: 700, color: "var(--text-1)" }}>
          {formatMoney(total, symbol)}
        </span>
      </div>
      <div style={{ display: "grid", gap: 14 }}>
        <label>
          <span className="label">Amount Paid ({symbol})</span>
          <input
            className="input mono"
            type="number"
            min={0}
            step={0.01}
            style={{ textAlign: "right" }}
            // biome-ignore lint/a11y/noAutofocus: the amount is what the dialog is opened for
            autoFocus
            value={amount}
            onChange={(event) => setAmount(event.target.value)}
          />
        </label>
        <label>
          <span className="label">Method</span>
          <select
            className="input"
            value={method}
            onChange={(event) => setMethod(event.target.value)}
          >
            {PAYMENT_METHODS.map((option) => (
              <option key={option}>{option}</option>
            ))}
          </select>
        </label>
        <div
          style={{
            display: "flex",
            justifyContent: "space-between",
            fontSize: 13.5,
            fontWeight: 700,
            color: owing ? "var(--danger)" : "var(--success)",
          }}
        >
          <span>{owing ? "Remaining Balance" : "Balance"}</span>
          <span className="mono">{formatMoney(Math.max(difference, 0), symbol)}</span>
        </div>
      </div>
    </Modal>
  );
}
