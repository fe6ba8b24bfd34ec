import { byCurrency } from "../documents/model/currencies";
import type { DocumentRecord, StoredDocument } from "../documents/model/documentRecord";
import { receivables } from "../documents/model/payments";
import { revenueOf } from "../documents/model/revenue";
import { requireBackend } from "./backendClient";
import { type BusinessSettings, getBusinessSettings } from "./businessSettings";
import { type DocumentFigures, type FIGURE_COLUMNS, figureSelect } from "./documentFigures";
import { selectOf } from "./selectOf";

/** The money figures of the invoices in one currency. */
export interface CurrencyTotals {
  currency: string;
  revenue: number;
  outstanding: number;
}

export interface DashboardStats {
  totalQuotes: number;
  totalInvoices: number;
  totalClients: number;
  overdue: number;
  /** One entry per currency in use, the business's own first: no sum mixes currencies. */
  money: CurrencyTotals[];
}

/**
 * The headline figures. Outstanding and overdue come from each invoice's payment state, as on
 * the reports page: a part-paid invoice counts with its balance, and an invoice is overdue when
 * its due date has passed unpaid. Money is summed per currency, grouped as the reports group it,
 * so that both pages show the same figure for each currency.
 */
export function dashboardStats(
  documents: readonly DocumentFigures[],
  clientCount: number,
  businessCurrency: string | null | undefined,
  now: Date = new Date(),
): DashboardStats {
  const invoices = documents.filter((row) => row.type === "Invoice");
  const money = byCurrency(documents, businessCurrency).map(({ currency, documents: members }) => ({
    currency,
    revenue: members.reduce((sum, row) => sum + revenueOf(row), 0),
    // Credit notes are read with their invoices: they lower what is owed.
    outstanding: receivables(members, now).outstanding,
  }));
  return {
    totalQuotes: documents.filter((row) => row.type === "Quote").length,
    totalInvoices: invoices.length,
    totalClients: clientCount,
    overdue: receivables(documents, now).overdue,
    money,
  };
}

/**
 * Only invoices and credit notes carry money into the figures and the reminders due: they are read
 * with the columns those are computed from. Every other document is only counted, by the backend,
 * by what the dashboard tells them by: its type, status and month, and its currency, which puts
 * that currency on the dashboard. A client's name or a number is read only for what is listed by
 * it.
 */
const MONEY_TYPES = ["Invoice", "Credit Note"];
const MONEY_COLUMNS = figureSelect("status", "issued_at", "created_at");

/** How many documents share a type, status, month and currency, and the newest of them. */
interface Tally {
  type: string;
  status: string | null;
  month: string | null;
  currency_code: string | null;
  documents: number;
  newest: string;
}

/**
 * The documents other than invoices and credit notes, one row for each, newest first by their
 * tally's newest: a status then first occurs where its newest document does.
 */
function countedRows(tallies: readonly Tally[]): CountedRow[] {
  const rows: CountedRow[] = [];
  const counted = tallies
    .filter((tally) => !MONEY_TYPES.includes(tally.type))
    .sort((a, b) => (a.newest < b.newest ? 1 : a.newest > b.newest ? -1 : 0));
  for (const { type, status, month, currency_code, documents, newest } of counted) {
    const row = { type, status, date: month, currency_code, created_at: newest };
    for (let copy = 0; copy < documents; copy++) rows.push(row);
  }
  return rows;
}

const RECENT_COLUMNS = selectOf(
  "id",
  "type",
  "document_number",
  "client_name",
  "date",
  "total",
  "currency_code",
  "status",
);

/** How many of the newest documents the dashboard lists. */
export const RECENT_COUNT = 8;

/** An invoice or credit note as the dashboard reads it. */
export type MoneyRow = Pick<
  StoredDocument,
  (typeof FIGURE_COLUMNS)[number] | "status" | "issued_at" | "created_at"
>;

/** Any document, as the dashboard counts it; a document only counted has its month as its date. */
export type CountedRow = Pick<
  DocumentRecord,
  "type" | "status" | "date" | "currency_code" | "created_at"
>;

export type RecentDocument = Pick<
  StoredDocument,
  "id" | "type" | "document_number" | "client_name" | "date" | "total" | "currency_code" | "status"
>;

export interface Dashboard {
  stats: DashboardStats;
  /** Every document, newest first. */
  documents: CountedRow[];
  /** The invoices and credit notes, newest first, among which reminders fall due. */
  invoices: MoneyRow[];
  /** The newest documents, as they are listed. */
  recent: RecentDocument[];
  settings: BusinessSettings | null;
}

/** The dashboard from one read of every document's figures; failed reads count as empty. */
export async function getDashboard(): Promise<Dashboard> {
  const backend = requireBackend();
  const newestFirst = { ascending: false } as const;
  const [money, counted, recent, clients, settings] = await Promise.all([
    backend
      .from("documents")
      .select(MONEY_COLUMNS)
      .in("type", MONEY_TYPES)
      .order("created_at", newestFirst),
    backend.rpc("document_tallies"),
    backend
      .from("documents")
      .select(RECENT_COLUMNS)
      .order("created_at", newestFirst)
      .limit(RECENT_COUNT),
    backend.from("clients").select("id", { count: "exact", head: true }),
    getBusinessSettings().catch(() => null),
  ]);
  // Figures from part of the documents would be wrong, not just short: either read failing
  // leaves them all empty.
  const read = !money.error && !counted.error;
  const invoices: MoneyRow[] = read ? money.data : [];
  const documents = read
    ? mergedNewestFirst(invoices, countedRows(counted.data as unknown as Tally[]))
    : [];
  const clientCount = clients.error ? 0 : (clients.count ?? 0);
  return {
    stats: dashboardStats(documents, clientCount, settings?.currency_code),
    documents,
    invoices,
    recent: read && !recent.error ? recent.data : [],
    settings,
  };
}

/**
 * Two lists read newest first, as one: the status chart counts statuses in the order they first
 * occur among all documents. Both backends write `created_at` in one format, so the text orders.
 */
function mergedNewestFirst(
  first: readonly CountedRow[],
  second: readonly CountedRow[],
): CountedRow[] {
  const merged: CountedRow[] = [];
  let a = 0;
  let b = 0;
  while (a < first.length && b < second.length) {
    const left = first[a] as CountedRow;
    const right = second[b] as CountedRow;
    if (String(left.created_at) >= String(right.created_at)) {
      merged.push(left);
      a++;
    } else {
      merged.push(right);
      b++;
    }
  }
  return merged.concat(first.slice(a), second.slice(b));
}
