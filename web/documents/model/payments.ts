import { localTodayIso } from "./dates";
import type { DocumentRecord } from "./documentRecord";
import { readFormNumber } from "./totals";

/** Amounts paid are compared with totals within this tolerance everywhere. */
export const PAYMENT_TOLERANCE = 0.005;

export const PAYMENT_METHODS = [
  "Cash",
  "Bank Transfer",
  "Card",
  "Mobile Money",
  "Cheque",
  "Other",
] as const;

/** Preselected wherever a method is chosen and none is stored. */
export const DEFAULT_PAYMENT_METHOD = "Cash";

export type PaymentStateName = "paid" | "partial" | "unpaid" | "overdue";

export interface PaymentState {
  total: number;
  paid: number;
  balance: number;
  state: string;
}

function storedAmount(value: unknown): number {
  const number = Number(value ?? 0);
  return Number.isFinite(number) ? number : 0;
}

/**
 * The payment state of an invoice. A stored `payment_status` wins over the amounts; anything
 * not paid whose due date lies before today's local calendar date is overdue.
 */
export function paymentState(
  document: Pick<DocumentRecord, "total" | "amount_paid" | "payment_status" | "due_date">,
  now: Date = new Date(),
): PaymentState {
  const total = storedAmount(document.total);
  const paid = storedAmount(document.amount_paid);
  const balance = total - paid;
  let state: string;
  if (document.payment_status) state = document.payment_status;
  else if (paid >= total - PAYMENT_TOLERANCE && total > 0) state = "paid";
  else if (paid > 0) state = "partial";
  else state = "unpaid";
  const due = document.due_date ? document.due_date.slice(0, 10) : "";
  if (state !== "paid" && due !== "" && due < localTodayIso(now)) state = "overdue";
  return { total, paid, balance, state };
}

type InvoiceFigures = Pick<
  DocumentRecord,
  "id" | "type" | "total" | "amount_paid" | "payment_status" | "due_date" | "source_document_id"
>;

/** What the credit notes among `documents` credit each invoice, by the invoice's id. */
export function creditedAmounts(
  documents: readonly Pick<DocumentRecord, "type" | "total" | "source_document_id">[],
): Map<string, number> {
  const credited = new Map<string, number>();
  for (const document of documents) {
    if (document.type !== "Credit Note" || !document.source_document_id) continue;
    const invoice = document.source_document_id;
    credited.set(invoice, (credited.get(invoice) ?? 0) + storedAmount(document.total));
  }
  return credited;
}

export interface Receivables<T> {
  /** The balances (total less paid) of the invoices not yet paid. */
  outstanding: number;
  /** How many invoices are past their due date and not paid. */
  overdue: number;
  /** Each invoice not yet paid, with its balance. */
  owed: Array<{ invoice: T; balance: number }>;
}

/**
 * What the invoices among `documents` are still owed, from each invoice's payment state less what
 * its credit notes credit, so that every page that shows it agrees.
 */
export function receivables<T extends InvoiceFigures>(
  documents: readonly T[],
  now: Date = new Date(),
): Receivables<T> {
  const result: Receivables<T> = { outstanding: 0, overdue: 0, owed: [] };
  // A credit note lowers what its invoice is owed, as a payment does.
  const credited = creditedAmounts(documents);
  for (const document of documents) {
    if (document.type !== "Invoice") continue;
    const { balance: unpaid, state } = paymentState(document, now);
    const balance = unpaid - (credited.get(document.id ?? "") ?? 0);
    if (unpaid > PAYMENT_TOLERANCE && balance <= PAYMENT_TOLERANCE) continue;
    if (state === "overdue") result.overdue += 1;
    if (balance <= PAYMENT_TOLERANCE || state === "paid") continue;
    result.outstanding += balance;
    result.owed.push({ invoice: document, balance });
  }
  return result;
}

export interface ReceiptPayment {
  amount_paid: number | null;
  payment_status: "paid" | "partial";
  status: "paid";
}

/** A receipt saved from the editor: with nothing entered the whole total is still owed. */
export function receiptPayment(total: number, amountPaidField: unknown): ReceiptPayment {
  const paid = readFormNumber(amountPaidField);
  const balance = paid === null ? total : total - paid;
  return {
    amount_paid: paid,
    payment_status: balance <= PAYMENT_TOLERANCE ? "paid" : "partial",
    status: "paid",
  };
}

/** One payment recorded on an invoice. */
export interface Payment {
  id: string;
  document_id: string;
  date: string;
  amount: number | string;
  method: string | null;
  reference: string | null;
}

export interface SettledFields {
  payment_status: "paid" | "partial" | "unpaid";
  status?: "paid" | "sent";
}

/**
 * The state an invoice takes once its payments come to `paid` of its `total`: paid in full marks
 * it paid; one that was paid and is no longer (a payment removed) goes back to sent.
 */
export function settledFields(
  total: number,
  paid: number,
  status: string | null | undefined,
): SettledFields {
  if (paid >= total - PAYMENT_TOLERANCE) return { payment_status: "paid", status: "paid" };
  const payment_status = paid > 0 ? "partial" : "unpaid";
  return status === "paid" ? { payment_status, status: "sent" } : { payment_status };
}
