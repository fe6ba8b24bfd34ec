import { requireBackend } from "./backendClient";

export interface DashboardStats {
  totalQuotes: number;
  totalInvoices: number;
  totalRevenue: number;
  outstanding: number;
  totalClients: number;
  overdue: number;
}

interface DocumentFigures {
  type: string | null;
  total: number | null;
  status: string | null;
  payment_status: string | null;
}

/** The dashboard's headline figures from four columns of every document; failed reads count as empty. */
export async function getDashboardStats(): Promise<DashboardStats> {
  const backend = requireBackend();
  const [documents, clients] = await Promise.all([
    backend.from("documents").select("type, total, status, payment_status"),
    backend.from("clients").select("id"),
  ]);
  const rows = (documents.error ? [] : (documents.data ?? [])) as DocumentFigures[];
  const invoices = rows.filter((row) => row.type === "Invoice");
  const sumOfTotals = (list: DocumentFigures[]) =>
    list.reduce((sum, row) => sum + (Number(row.total) || 0), 0);
  return {
    totalQuotes: rows.filter((row) => row.type === "Quote").length,
    totalInvoices: invoices.length,
    totalRevenue: sumOfTotals(invoices),
    // A partly paid invoice still counts with its whole total.
    outstanding: sumOfTotals(invoices.filter((row) => row.payment_status !== "paid")),
    totalClients: clients.error ? 0 : (clients.data ?? []).length,
    overdue: invoices.filter((row) => row.status === "overdue").length,
  };
}
