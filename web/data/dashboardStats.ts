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

/** A document read whole, or a row standing for `documents` of them with their totals summed. */
export type CountedDocuments = DocumentRecord & { documents?: number };

/** How many documents a row stands for: a tally counts many, a document read whole counts one. */
export const documentsIn = (row: CountedDocuments): number => row.documents ?? 1;

/**
 * The headline figures. Revenue adds every invoice, less every credit note, from `documents`,
 * whose rows may each stand for many documents with their total summed. Outstanding and overdue
 * come from the payment state of each invoice in `owed` (those that may still be owed, with every
 * credit note), as on the reports page: a part-paid invoice counts with its balance, and an
 * invoice is overdue when its due date has passed unpaid. Money is summed per currency, grouped
 * as the reports group it, so that both pages show the same figure for each currency.
 */
export function dashboardStats(
  documents: readonly CountedDocuments[],
  owed: readonly DocumentFigures[],
  clientCount: number,
  businessCurrency: string | null | undefined,
  now: Date = new Date(),
): DashboardStats {
  const owedByCurrency = new Map(
    byCurrency(owed, businessCurrency).map(({ currency, documents: members }) => [
      currency,
      members,
    ]),
  );
  const money = byCurrency(documents, businessCurrency).map(({ currency, documents: members }) => ({
    currency,
    revenue: members.reduce((sum, row) => sum + revenueOf(row), 0),
    // Credit notes are read with their invoices: they lower what is owed.
    outstanding: receivables(owedByCurrency.get(currency) ?? [], now).outstanding,
  }));
  const counted = (type: string) =>
    documents.reduce((sum, row) => sum + (row.type === type ? documentsIn(row) : 0), 0);
  return {
    totalQuotes: counted("Quote"),
    totalInvoices: counted("Invoice"),
    totalClients: clientCount,
    overdue: receivables(owed, now).overdue,
    money,
  };
}

/**
 * Every document is counted by the backend, by what the dashboard tells them by: its type,
 * status and month, its currency (which puts that currency on the dashboard), and the sum of
 * their totals, which is the revenue. Only the invoices that may still be owed, and the credit
 * notes, are read one by one, with the columns their balances and reminders are computed from. A
 * client's name or a number is read only for what is listed by it.
 */
const OWED_COLUMNS = figureSelect("status", "issued_at", "created_at");

/** How many documents share a type, status, month and currency, the newest and their totals. */
interface Tally {
  type: string;
  status: string | null;
  month: string | null;
  currency_code: string | null;
  documents: number;
  newest: string;
  total: number;
}

/**
 * One row for each tally, newest first by its newest document: a status then first occurs where
 * its newest document does.
 */
function countedRows(tallies: readonly Tally[]): CountedRow[] {
  return [...tallies]
    .sort((a, b) => (a.newest < b.newest ? 1 : a.newest > b.newest ? -1 : 0))
    .map(({ type, status, month, currency_code, documents, newest, total }) => ({
      type,
      status,
      date: month,
      currency_code,
      created_at: newest,
      total,
      documents,
    }));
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

/**
 * The documents that share a type, status, month and currency, as the dashboard counts them: their
 * month is the date, their newest creation time the `created_at` and their totals' sum the total.
 */
export type CountedRow = Pick<
  DocumentRecord,
  "type" | "status" | "date" | "currency_code" | "created_at" | "total"
> & { documents: number };

export type RecentDocument = Pick<
  StoredDocument,
  "id" | "type" | "document_number" | "client_name" | "date" | "total" | "currency_code" | "status"
>;

export interface Dashboard {
  stats: DashboardStats;
  /** Every document, counted in groups, newest first. */
  documents: CountedRow[];
  /** How many documents there are. */
  documentCount: number;
  /**
   * The invoices that may still be owed and the credit notes, newest first, among which reminders
   * fall due.
   */
  invoices: MoneyRow[];
  /** The newest documents, as they are listed. */
  recent: RecentDocument[];
  settings: BusinessSettings | null;
}

/**
 * The dashboard from the backend's tallies of every document and a read of what may still be
 * owed; failed reads count as empty.
 */
export async function getDashboard(): Promise<Dashboard> {
  const backend = requireBackend();
  const newestFirst = { ascending: false } as const;
  const owedRows = () => backend.from("documents").select(OWED_COLUMNS);
  // An invoice whose stored payment status says paid owes nothing and is overdue for nothing;
  // every other one is read, those without a stored status among them.
  const [creditNotes, unpaid, unstated, counted, recent, clients, settings] = await Promise.all([
    owedRows().eq("type", "Credit Note"),
    owedRows().eq("type", "Invoice").neq("payment_status", "paid"),
    owedRows().eq("type", "Invoice").is("payment_status", null),
    backend.rpc("document_tallies"),
    backend
      .from("documents")
      .select(RECENT_COLUMNS)
      .order("created_at", newestFirst)
      .limit(RECENT_COUNT),
    backend.from("clients").select("id", { count: "exact", head: true }),
    getBusinessSettings().catch(() => null),
  ]);
  // Figures from part of the documents would be wrong, not just short: any read failing leaves
  // them all empty.
  const read = !creditNotes.error && !unpaid.error && !unstated.error && !counted.error;
  const invoices: MoneyRow[] = read
    ? newestFirstOf([...creditNotes.data, ...unpaid.data, ...unstated.data])
    : [];
  const documents = read ? countedRows(counted.data as unknown as Tally[]) : [];
  const clientCount = clients.error ? 0 : (clients.count ?? 0);
  return {
    stats: dashboardStats(documents, invoices, clientCount, settings?.currency_code),
    documents,
    documentCount: documents.reduce((sum, row) => sum + row.documents, 0),
    invoices,
    recent: read && !recent.error ? recent.data : [],
    settings,
  };
}

/** Rows newest first. Both backends write `created_at` in one format, so the text orders. */
function newestFirstOf(rows: MoneyRow[]): MoneyRow[] {
  return rows.sort((a, b) => {
    const left = String(a.created_at);
    const right = String(b.created_at);
    return left < right ? 1 : left > right ? -1 : 0;
  });
}
