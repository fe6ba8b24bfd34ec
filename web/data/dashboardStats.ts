import type { DocumentRecord } from "../documents/model/documentRecord";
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

/** The dashboard's headline figures from every document; failed reads count as empty. */
export async function getDashboardStats(): Promise<DashboardStats> {
  const backend = requireBackend();
  const [documents, clients] = await Promise.all([
    backend.from("documents").select("type, total, amount_paid, payment_status, due_date"),
    backend.from("clients").select("id"),
  ]);
  const rows = (documents.error ? [] : (documents.data ?? [])) as DocumentFigures[];
  return dashboardStats(rows, clients.error ? 0 : (clients.data ?? []).length);
}
