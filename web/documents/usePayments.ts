import { useState } from "react";
import { listPayments } from "../data/payments";
import { useLoad } from "../ui/useLoad";
import type { StoredDocument } from "./model/documentRecord";
import type { Payment } from "./model/payments";

/** The invoice's payments, null while they load; read again whenever the invoice changes. */
export function usePayments(invoice: Pick<StoredDocument, "id">): Payment[] | null {
  const [payments, setPayments] = useState<Payment[] | null>(null);
  // A failed read shows no payments rather than none loading forever.
  useLoad(() => listPayments(invoice.id), { loaded: setPayments, failed: () => setPayments([]) }, [
    invoice,
  ]);
  return payments;
}
