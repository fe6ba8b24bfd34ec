import type { DocumentRecord, StoredDocument } from "../documents/model/documentRecord";
import { receivables } from "../documents/model/payments";
import { requireBackend } from "./backendClient";

export interface DashboardStats {
  totalQuotes: number;
  totalInvoices: number;
  totalRevenue: number;
  outstanding: number;
  totalClients: number;
  overdue: number;
}

type DocumentFigures = Pick<
  DocumentRecord,
  "type" | "total" | "amount_paid" | "payment_status" | "due_date"
>;

/**
 * The headline figures. Outstanding and overdue come from each invoice's payment state, as on
 * the reports page: a part-paid invoice counts with its balance, and an invoice is overdue when
 * its due date has passed unpaid.
 */
export function dashboardStats(
  documents: readonly DocumentFigures[],
  clientCount: number,
  now: Date = new Date(),
): DashboardStats {
  const invoices = documents.filter((row) => row.type === "Invoice");
  const { outstanding, overdue } = receivables(invoices, now);
  return {
    totalQuotes: documents.filter((row) => row.type === "Quote").length,
    totalInvoices: invoices.length,
    totalRevenue: invoices.reduce((sum, row) => sum + (Number(row.total) || 0), 0),
    outstanding,
    totalClients: clientCount,
    overdue,
  };
}

// What the dashboard's figures, charts and list of recent documents show.
const DASHBOARD_COLUMNS =
  "id, type, document_number, client_name, date, due_date, status, total, amount_paid, payment_status, currency_symbol, created_at";

export interface Dashboard {
  stats: DashboardStats;
  /** Every document, newest first, with only the columns the dashboard shows. */
  documents: StoredDocument[];
}

/** The dashboard from one read of the documents; failed reads count as empty. */
export async function getDashboard(): Promise<Dashboard> {
  const backend = requireBackend();
  const [documents, clients] = await Promise.all([
    backend.from("documents").select(DASHBOARD_COLUMNS).order("created_at", { ascending: false }),
    backend.from("clients").select("id", { count: "exact", head: true }),
  ]);
  const rows = (documents.error ? [] : (documents.data ?? [])) as StoredDocument[];
  return { stats: dashboardStats(rows, clients.error ? 0 : (clients.count ?? 0)), documents: rows };
}
