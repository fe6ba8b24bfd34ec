import { useEffect, useState } from "react";
import { listPayments } from "../data/payments";
import type { StoredDocument } from "./model/documentRecord";
import type { Payment } from "./model/payments";

/** The invoice's payments, null while they load; read again whenever the invoice changes. */
export function usePayments(invoice: Pick<StoredDocument, "id">): Payment[] | null {
  const [payments, setPayments] = useState<Payment[] | null>(null);
  useEffect(() => {
    let active = true;
    listPayments(invoice.id)
      .then((loaded) => active && setPayments(loaded))
      .catch(() => active && setPayments([]));
    return () => {
      active = false;
    };
  }, [invoice]);
  return payments;
}
