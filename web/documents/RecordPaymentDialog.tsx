import { useState } from "react";
import type { NewPayment } from "../data/payments";
import { ConfirmDialog } from "../ui/widgets/ConfirmDialog";
import { Modal } from "../ui/widgets/Modal";
import type { ListedDocument } from "./listedDocument";
import { todayIso } from "./model/dates";
import type { StoredDocument } from "./model/documentRecord";
import { formatMoney } from "./model/formatMoney";
import {
  DEFAULT_PAYMENT_METHOD,
  PAYMENT_METHODS,
  type Payment,
  paymentState,
} from "./model/payments";
import { PaymentList } from "./PaymentList";
import { usePayments } from "./usePayments";

/**
 * The payments of an invoice so far and its balance, and a new payment to add (its amount
 * prefilled with the balance, dated today). A payment is removed only after a confirmation.
 */
export function RecordPaymentDialog({
  invoice: opened,
  settingsSymbol,
  onAdd,
  onRemove,
  onCancel,
}: {
  invoice: ListedDocument;
  settingsSymbol: string | null | undefined;
  onAdd: (payment: NewPayment) => void;
  /** The invoice as stored after the removal, or null when it failed. */
  onRemove: (payment: Payment) => Promise<StoredDocument | null>;
  onCancel: () => void;
}) {
  const [invoice, setInvoice] = useState(opened);
  const payments = usePayments(invoice);
  const [removing, setRemoving] = useState<Payment | null>(null);
  const { total, paid, balance } = paymentState(invoice);
  const [amount, setAmount] = useState(() => Math.max(balance, 0).toFixed(2));
  const [date, setDate] = useState(todayIso);
  const [method, setMethod] = useState(invoice.payment_method || DEFAULT_PAYMENT_METHOD);
  const [reference, setReference] = useState("");
  const symbol = invoice.currency_symbol || settingsSymbol || "$";

  const typed = Number.parseFloat(amount);
  const valid = Number.isFinite(typed) && typed > 0 && date !== "";

  if (removing) {
    return (
      <ConfirmDialog
        title="Remove Payment"
        message={`Remove the payment of ${formatMoney(removing.amount, symbol)} made on ${removing.date}?`}
        onConfirm={() => {
          const payment = removing;
          setRemoving(null);
          void onRemove(payment).then((stored) => {
            if (!stored) return;
            setInvoice(stored);
            setAmount(Math.max(paymentState(stored).balance, 0).toFixed(2));
          });
        }}
        onCancel={() => setRemoving(null)}
      />
    );
  }

  const row = (label: string, value: number, colour = "var(--text-1)") => (
    <div style={{ display: "flex", justifyContent: "space-between", fontSize: 13.5 }}>
      <span style={{ color: "var(--text-2)" }}>{label}</span>
      <span className="mono" style={{ fontWeight: 700, color: colour }}>
        {formatMoney(value, symbol)}
      </span>
    </div>
  );

  return (
    <Modal
      title="Record Payment"
      subtitle={
        <>
          {invoice.document_number || invoice.type} · {invoice.client_name}
        </>
      }
      width={480}
      onClose={onCancel}
      action={
        <button
          type="button"
          className="btn btn-primary"
          disabled={!valid}
          onClick={() =>
            onAdd({ date, amount: typed, method, reference: reference.trim() || null })
          }
        >
          Save Payment
        </button>
      }
    >
      <div
        style={{
          padding: "12px 16px",
          borderRadius: 10,
          background: "var(--surface-2)",
          border: "1px solid var(--border)",
          display: "grid",
          gap: 6,
          marginBottom: 14,
        }}
      >
        {row("Invoice Total", total)}
        {row("Paid so far", paid)}
        {row("Balance", Math.max(balance, 0), balance > 0 ? "var(--danger)" : "var(--success)")}
      </div>
      <div style={{ marginBottom: 14 }}>
        {payments === null ? (
          <div style={{ fontSize: 13, color: "var(--text-3)" }}>Loading payments...</div>
        ) : (
          <PaymentList payments={payments} symbol={symbol} onRemove={setRemoving} />
        )}
      </div>
      <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 14 }}>
        <label>
          <span className="label">Amount ({symbol})</span>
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
          <span className="label">Date</span>
          <input
            className="input"
            type="date"
            value={date}
            onChange={(event) => setDate(event.target.value)}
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
        <label>
          <span className="label">Reference</span>
          <input
            className="input"
            value={reference}
            placeholder="Optional"
            onChange={(event) => setReference(event.target.value)}
          />
        </label>
      </div>
    </Modal>
  );
}
