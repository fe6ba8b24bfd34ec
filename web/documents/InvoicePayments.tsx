import type { StoredDocument } from "./model/documentRecord";
import { PaymentList } from "./PaymentList";
import { usePayments } from "./usePayments";

/** The payments recorded on an invoice, for its detail view. */
export function InvoicePayments({ invoice }: { invoice: StoredDocument }) {
  const payments = usePayments(invoice);
  return (
    <section className="card" aria-label="Payments" style={{ padding: "12px 16px" }}>
      <div style={{ fontSize: 14, fontWeight: 700, color: "var(--text-1)", marginBottom: 6 }}>
        Payments
      </div>
      {payments && <PaymentList payments={payments} symbol={invoice.currency_symbol || "$"} />}
    </section>
  );
}
