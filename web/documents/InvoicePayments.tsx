import { useEffect, useState } from "react";
import { listPayments } from "../data/payments";
import type { StoredDocument } from "./model/documentRecord";
import type { Payment } from "./model/payments";
import { PaymentList } from "./PaymentList";

/** The payments recorded on an invoice, for its detail view. */
export function InvoicePayments({ invoice }: { invoice: StoredDocument }) {
  const [payments, setPayments] = useState<Payment[] | null>(null);

  useEffect(() => {
    let active = true;
    listPayments(invoice.id)
      .then((loaded) => active && setPayments(loaded))
      .catch(() => active && setPayments([]));
    return () => {
      active = false;
    };
  }, [invoice.id]);

  return (
    <section className="card" aria-label="Payments" style={{ padding: "12px 16px" }}>
      <div style={{ fontSize: 14, fontWeight: 700, color: "var(--text-1)", marginBottom: 6 }}>
        Payments
      </div>
      {payments && <PaymentList payments={payments} symbol={invoice.currency_symbol || "$"} />}
    </section>
  );
}
