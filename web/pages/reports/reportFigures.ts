import { byCurrency } from "../../documents/model/currencies";
import { localTodayIso } from "../../documents/model/dates";
import type { DocumentRecord } from "../../documents/model/documentRecord";
import { type Payment, receivables } from "../../documents/model/payments";
import { revenueOf } from "../../documents/model/revenue";

export type PeriodId = "this-month" | "last-month" | "this-quarter" | "this-year" | "all";

export const PERIODS: ReadonlyArray<{ id: PeriodId; label: string }> = [
  { id: "this-month", label: "This Month" },
  { id: "last-month", label: "Last Month" },
  { id: "this-quarter", label: "This Quarter" },
  { id: "this-year", label: "This Year" },
  { id: "all", label: "All Time" },
];

export function periodLabel(id: PeriodId): string {
  return PERIODS.find((period) => period.id === id)?.label ?? "";
}

const pad = (value: number) => String(value).padStart(2, "0");
const localIso = (date: Date) =>
  `${String(date.getFullYear()).padStart(4, "0")}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;

export interface PeriodBounds {
  /** First day, inclusive, as YYYY-MM-DD. */
  start: string;
  /** End day, exclusive, as YYYY-MM-DD. */
  end: string;
  /** The day before the end. */
  last: string;
}

/** The period's local calendar days. */
export function periodBounds(id: PeriodId, now = new Date()): PeriodBounds {
  const year = now.getFullYear();
  const month = now.getMonth();
  const day = (y: number, m: number, d = 1) => {
    const date = new Date(2000, 0, 1);
    date.setFullYear(y, m, d);
    return date;
  };
  let start: Date;
  let end: Date;
  switch (id) {
    case "this-month":
      start = day(year, month);
      end = day(year, month + 1);
      break;
    case "last-month":
      start = day(year, month - 1);
      end = day(year, month);
      break;
    case "this-quarter": {
      const first = month - (month % 3);
      start = day(year, first);
      end = day(year, first + 3);
      break;
    }
    case "this-year":
      start = day(year, 0);
      end = day(year + 1, 0);
      break;
    default:
      start = day(2000, 0);
      end = day(year + 100, 0);
  }
  const last = day(end.getFullYear(), end.getMonth(), end.getDate() - 1);
  return { start: localIso(start), end: localIso(end), last: localIso(last) };
}

const amount = (value: unknown) => {
  const number = Number(value ?? 0);
  return Number.isFinite(number) ? number : 0;
};
const isMissing = (value: unknown) => value === null || value === undefined || value === "";

/** Whole days from one calendar date to another, both YYYY-MM-DD. */
function daysBetween(from: string, to: string): number {
  return Math.round((Date.parse(to) - Date.parse(from)) / 86400000);
}

/** A document as the reports read it, with its payments when it is an invoice. */
export type ReportDocument = DocumentRecord & {
  payments?: ReadonlyArray<Pick<Payment, "date" | "amount">>;
};

/**
 * Money received in the period: the invoice payments dated in it, and the receipts dated in it
 * that are not the receipt of an invoice's payments (a receipt made from an invoice repeats
 * them), so that each payment counts once, on the day it was made. An invoice read without its
 * payments counts its amount paid on its own date.
 */
function collectedAmount(
  documents: readonly ReportDocument[],
  within: (date: string | null | undefined) => boolean,
): number {
  let collected = 0;
  const paidInvoices = new Set<string>();
  for (const invoice of documents) {
    if (invoice.type !== "Invoice") continue;
    const payments =
      invoice.payments ??
      (amount(invoice.amount_paid) > 0
        ? [{ date: invoice.date ?? "", amount: invoice.amount_paid ?? 0 }]
        : []);
    if (payments.length > 0 && invoice.id) paidInvoices.add(invoice.id);
    for (const payment of payments) if (within(payment.date)) collected += amount(payment.amount);
  }
  for (const receipt of documents) {
    if (receipt.type !== "Receipt" || !within(receipt.date)) continue;
    if (receipt.source_document_id && paidInvoices.has(receipt.source_document_id)) continue;
    collected += amount(isMissing(receipt.amount_paid) ? receipt.total : receipt.amount_paid);
  }
  return collected;
}

export interface Ageing {
  current: number;
  days1to30: number;
  days31to60: number;
  days60plus: number;
}

export interface TopClient {
  name: string;
  total: number;
}

export interface ReportFigures {
  invoiced: number;
  collected: number;
  vat: number;
  outstanding: number;
  ageing: Ageing;
  topClients: TopClient[];
  invoiceCount: number;
  quoteCount: number;
}

/** The VAT within a document's total at its rate. */
function containedVat(document: ReportDocument): number {
  const rate = amount(document.tax_rate);
  if (rate === 0) return 0;
  const total = amount(document.total);
  return total - total / (1 + rate / 100);
}

/** The figures of documents in one currency. */
export function reportFigures(
  documents: readonly ReportDocument[],
  period: PeriodId,
  now = new Date(),
): ReportFigures {
  const { start, end } = periodBounds(period, now);
  const within = (value: string | null | undefined) => {
    const date = (value ?? "").slice(0, 10);
    return date !== "" && date >= start && date < end;
  };
  const inPeriod = documents.filter((document) => within(document.date));
  const invoices = inPeriod.filter((document) => document.type === "Invoice");
  const receipts = inPeriod.filter((document) => document.type === "Receipt");

  // A credit note takes back revenue and its VAT in its own period, whenever its invoice was.
  const credits = inPeriod.filter((document) => document.type === "Credit Note");
  const sumOf = (rows: readonly ReportDocument[], figure: (row: ReportDocument) => number) =>
    rows.reduce((sum, row) => sum + figure(row), 0);

  const invoiced = sumOf([...invoices, ...credits], revenueOf);
  const collected = collectedAmount(documents, within);
  const vat = sumOf([...invoices, ...receipts], containedVat) - sumOf(credits, containedVat);

  const today = localTodayIso(now);
  const ageing: Ageing = { current: 0, days1to30: 0, days31to60: 0, days60plus: 0 };
  const { outstanding, owed } = receivables(documents, now);
  for (const { invoice, balance } of owed) {
    const reference = (invoice.due_date || invoice.date || "").slice(0, 10);
    const age = reference === "" ? Number.POSITIVE_INFINITY : daysBetween(reference, today);
    if (age <= 0) ageing.current += balance;
    else if (age <= 30) ageing.days1to30 += balance;
    else if (age <= 60) ageing.days31to60 += balance;
    else ageing.days60plus += balance;
  }

  const byClient = new Map<string, number>();
  for (const document of [...invoices, ...credits]) {
    const name = document.client_name || "Unknown";
    byClient.set(name, (byClient.get(name) ?? 0) + revenueOf(document));
  }
  const topClients = [...byClient]
    .map(([name, total]) => ({ name, total }))
    .sort((a, b) => b.total - a.total)
    .slice(0, 8);

  return {
    invoiced,
    collected,
    vat,
    outstanding,
    ageing,
    topClients,
    invoiceCount: invoices.length,
    quoteCount: inPeriod.filter((document) => document.type === "Quote").length,
  };
}

export interface CurrencyFigures {
  currency: string;
  figures: ReportFigures;
}

/** The figures of each currency in use, the business's own first: no sum mixes currencies. */
export function reportFiguresByCurrency(
  documents: readonly ReportDocument[],
  period: PeriodId,
  businessCurrency: string | null | undefined,
  now = new Date(),
): CurrencyFigures[] {
  return byCurrency(documents, businessCurrency).map(({ currency, documents: members }) => ({
    currency,
    figures: reportFigures(members, period, now),
  }));
}
