import type { StoredDocument } from "./documentRecord";
import type { Payment } from "./payments";

/** What a statement reads of a document. */
export type StatementDocument = Pick<
  StoredDocument,
  | "id"
  | "type"
  | "document_number"
  | "date"
  | "due_date"
  | "status"
  | "total"
  | "amount_paid"
  | "source_document_id"
>;

export type StatementPayment = Pick<Payment, "document_id" | "date" | "amount">;

export type StatementEntryKind = "invoice" | "payment" | "receipt" | "credit";

export interface StatementEntry {
  date: string;
  kind: StatementEntryKind;
  /** The document's number; a payment carries its invoice's. */
  reference: string;
  /** What the client owes more (an invoice) or less (anything else). */
  debit: number;
  credit: number;
  /** The balance after this entry. */
  balance: number;
}

export interface Ageing {
  current: number;
  days1to30: number;
  days31to60: number;
  over60: number;
}

export interface CustomerStatement {
  from: string;
  to: string;
  opening: number;
  entries: StatementEntry[];
  closing: number;
  ageing: Ageing;
}

export interface StatementPeriod {
  from: string;
  to: string;
}

// Sums are kept in thousandths, the finest amount a document shows, so a long statement adds
// up to the cent however many entries it has.
const toMills = (value: unknown) => {
  const number = Number(value ?? 0);
  return Number.isFinite(number) ? Math.round(number * 1000) : 0;
};
const fromMills = (mills: number) => mills / 1000;
const day = (value: string | null | undefined) => (value ?? "").slice(0, 10);

function daysBetween(earlier: string, later: string): number {
  const parse = (text: string) =>
    Date.UTC(+text.slice(0, 4), +text.slice(5, 7) - 1, +text.slice(8, 10));
  return Math.round((parse(later) - parse(earlier)) / 86_400_000);
}

interface Movement {
  date: string;
  kind: StatementEntryKind;
  reference: string;
  /** Positive adds to what the client owes. */
  mills: number;
  /** The invoice a payment settles, for the ageing. */
  invoiceId?: string;
}

function movements(
  documents: readonly StatementDocument[],
  payments: readonly StatementPayment[],
): Movement[] {
  const invoices = new Map(
    documents.filter((d) => d.type === "Invoice" && d.status !== "cancelled").map((d) => [d.id, d]),
  );
  const paymentsOf = new Map<string, StatementPayment[]>();
  for (const payment of payments) {
    if (!invoices.has(payment.document_id)) continue;
    paymentsOf.set(payment.document_id, [...(paymentsOf.get(payment.document_id) ?? []), payment]);
  }
  const list: Movement[] = [];
  for (const invoice of invoices.values()) {
    const reference = invoice.document_number ?? "";
    list.push({
      date: day(invoice.date),
      kind: "invoice",
      reference,
      mills: toMills(invoice.total),
      invoiceId: invoice.id,
    });
    const recorded = paymentsOf.get(invoice.id);
    // An invoice paid before payments were kept one by one has only its amount paid, on its date.
    const paid =
      recorded ??
      (toMills(invoice.amount_paid) > 0
        ? [{ document_id: invoice.id, date: day(invoice.date), amount: invoice.amount_paid ?? 0 }]
        : []);
    for (const payment of paid) {
      list.push({
        date: day(payment.date),
        kind: "payment",
        reference,
        mills: -toMills(payment.amount),
        invoiceId: invoice.id,
      });
    }
  }
  for (const document of documents) {
    const reference = document.document_number ?? "";
    if (document.type === "Receipt") {
      // A receipt made from an invoice of this statement repeats a payment already listed.
      if (document.source_document_id && invoices.has(document.source_document_id)) continue;
      const amount = toMills(document.amount_paid) || toMills(document.total);
      list.push({ date: day(document.date), kind: "receipt", reference, mills: -amount });
    } else if (document.type === "Credit Note" && document.status !== "cancelled") {
      list.push({
        date: day(document.date),
        kind: "credit",
        reference,
        mills: -toMills(document.total),
        invoiceId: document.source_document_id ?? undefined,
      });
    }
  }
  const order: Record<StatementEntryKind, number> = {
    invoice: 0,
    credit: 1,
    payment: 2,
    receipt: 3,
  };
  return list.sort((a, b) => a.date.localeCompare(b.date) || order[a.kind] - order[b.kind]);
}

const AGEING_BANDS: Array<[keyof Ageing, number]> = [
  ["current", 0],
  ["days1to30", 30],
  ["days31to60", 60],
  ["over60", Number.POSITIVE_INFINITY],
];

/**
 * How old the balance owed at `to` is, by days past each invoice's due date (its date when it
 * has none). Payments and credits that name an invoice settle that invoice; receipts, credits
 * that name none and overpayments settle the oldest invoices first, and what is left of them is
 * a credit shown as current, so the bands always add up to the balance.
 */
function ageing(
  list: readonly Movement[],
  invoices: ReadonlyMap<string, StatementDocument>,
  to: string,
): Ageing {
  const open = new Map<string, number>();
  for (const movement of list) {
    if (movement.kind === "invoice" && movement.date <= to && movement.invoiceId) {
      open.set(movement.invoiceId, movement.mills);
    }
  }
  let unsettled = 0;
  for (const movement of list) {
    if (movement.kind === "invoice" || movement.date > to) continue;
    const owed = movement.invoiceId === undefined ? undefined : open.get(movement.invoiceId);
    if (owed === undefined || !movement.invoiceId) unsettled -= movement.mills;
    else open.set(movement.invoiceId, owed + movement.mills);
  }
  for (const [id, owed] of open) {
    if (owed >= 0) continue;
    unsettled -= owed;
    open.set(id, 0);
  }
  const mills: Ageing = { current: 0, days1to30: 0, days31to60: 0, over60: 0 };
  for (const [id, owed] of open) {
    const settled = Math.min(owed, Math.max(unsettled, 0));
    unsettled -= settled;
    const left = owed - settled;
    const invoice = invoices.get(id);
    const late = daysBetween(day(invoice?.due_date) || day(invoice?.date) || to, to);
    const band = AGEING_BANDS.find(([, upTo]) => late <= upTo)?.[0] ?? "over60";
    mills[band] += left;
  }
  mills.current -= unsettled;
  return {
    current: fromMills(mills.current),
    days1to30: fromMills(mills.days1to30),
    days31to60: fromMills(mills.days31to60),
    over60: fromMills(mills.over60),
  };
}

/**
 * A client's statement for a period: the balance brought forward, every invoice, payment,
 * receipt and credit dated in the period with the balance after each, and the closing balance
 * with its ageing at the period's end. `documents` are the client's; `payments` those recorded
 * on them.
 */
export function customerStatement(
  documents: readonly StatementDocument[],
  payments: readonly StatementPayment[],
  { from, to }: StatementPeriod,
): CustomerStatement {
  const list = movements(documents, payments);
  let balance = 0;
  for (const movement of list) if (movement.date < from) balance += movement.mills;
  const opening = balance;
  const entries: StatementEntry[] = [];
  for (const movement of list) {
    if (movement.date < from || movement.date > to) continue;
    balance += movement.mills;
    entries.push({
      date: movement.date,
      kind: movement.kind,
      reference: movement.reference,
      debit: fromMills(Math.max(movement.mills, 0)),
      credit: fromMills(Math.max(-movement.mills, 0)),
      balance: fromMills(balance),
    });
  }
  const invoices = new Map(documents.filter((d) => d.type === "Invoice").map((d) => [d.id, d]));
  return {
    from,
    to,
    opening: fromMills(opening),
    entries,
    closing: fromMills(balance),
    ageing: ageing(list, invoices, to),
  };
}
