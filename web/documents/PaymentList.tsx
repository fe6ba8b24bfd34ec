import { Trash2 } from "lucide-react";
import { formatDocumentDate } from "./model/dates";
import { formatMoney } from "./model/formatMoney";
import type { Payment } from "./model/payments";

/** The payments of an invoice, oldest first; with `onRemove` each one has a remove button. */
export function PaymentList({
  payments,
  symbol,
  onRemove,
}: {
  payments: readonly Payment[];
  symbol: string;
  onRemove?: (payment: Payment) => void;
}) {
  if (payments.length === 0) {
    return <div style={{ fontSize: 13, color: "var(--text-3)" }}>No payments recorded yet</div>;
  }
  return (
    <ul aria-label="Payments" style={{ listStyle: "none", margin: 0, padding: 0 }}>
      {payments.map((payment) => (
        <li
          key={payment.id}
          style={{
            display: "flex",
            alignItems: "center",
            gap: 10,
            padding: "7px 0",
            borderBottom: "1px solid var(--border)",
            fontSize: 13,
          }}
        >
          <span style={{ color: "var(--text-2)", minWidth: 92 }}>
            {formatDocumentDate(payment.date)}
          </span>
          <span style={{ flex: 1, color: "var(--text-2)" }}>
            {[payment.method, payment.reference].filter(Boolean).join(" · ")}
          </span>
          <span className="mono" style={{ fontWeight: 600, color: "var(--text-1)" }}>
            {formatMoney(payment.amount, symbol)}
          </span>
          {onRemove && (
            <button
              type="button"
              className="btn btn-ghost"
              aria-label={`Remove payment of ${formatMoney(payment.amount, symbol)}`}
              onClick={() => onRemove(payment)}
            >
              <Trash2 size={14} />
            </button>
          )}
        </li>
      ))}
    </ul>
  );
}
