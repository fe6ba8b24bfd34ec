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
  "type" | "total" | "amount_paid" | "payment_status" | "due_date"
>;

export interface Receivables<T> {
  /** The balances (total less paid) of the invoices not yet paid. */
  outstanding: number;
  /** How many invoices are past their due date and not paid. */
  overdue: number;
  /** Each invoice not yet paid, with its balance. */
  owed: Array<{ invoice: T; balance: number }>;
}

/**
 * What the invoices among `documents` are still owed, from each invoice's payment state, so that
 * every page that shows it agrees.
 */
export function receivables<T extends InvoiceFigures>(
  documents: readonly T[],
  now: Date = new Date(),
): Receivables<T> {
  const result: Receivables<T> = { outstanding: 0, overdue: 0, owed: [] };
  for (const document of documents) {
    if (document.type !== "Invoice") continue;
    const { balance, state } = paymentState(document, now);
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

export interface RecordedPayment {
  amount_paid: number;
  payment_method: string | null;
  payment_status: "paid" | "partial" | "unpaid";
  /** Written only when fully paid; otherwise the invoice keeps its status. */
  status?: "paid";
}

/** The fields a payment recorded on an invoice writes, against its stored total. */
export function recordedPayment(
  amountPaid: unknown,
  paymentMethod: string | null | undefined,
  total: number,
): RecordedPayment {
  const number = Number(amountPaid);
  const paid = Number.isFinite(number) ? number : 0;
  const fullyPaid = paid >= total - PAYMENT_TOLERANCE;
  const fields: RecordedPayment = {
    amount_paid: paid,
    payment_method: paymentMethod || null,
    payment_status: fullyPaid ? "paid" : paid > 0 ? "partial" : "unpaid",
  };
  if (fullyPaid) fields.status = "paid";
  return fields;
}
