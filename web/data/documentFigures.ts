import type { DocumentRecord, StoredDocument } from "../documents/model/documentRecord";
import type { Payment } from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { selectOf } from "./selectOf";

/**
 * The document columns the money figures are computed from (revenue, what is owed and how long,
 * the grouping by currency). The dashboard and the reports read these and only what they show
 * besides, so that both agree without reading every column of every document.
 */
export const FIGURE_COLUMNS = [
  "id",
  "type",
  "date",
  "due_date",
  "total",
  "amount_paid",
  "payment_status",
  "currency_code",
  "source_document_id",
] as const;

export type DocumentFigures = Pick<DocumentRecord, (typeof FIGURE_COLUMNS)[number]>;

/** The figure columns, then `more`, as one `select`. */
export function figureSelect<const More extends readonly string[]>(...more: More) {
  return selectOf(...FIGURE_COLUMNS, ...more);
}

export type ReportRow = Pick<
  StoredDocument,
  (typeof FIGURE_COLUMNS)[number] | "client_name" | "tax_rate"
> & {
  payments: Array<Pick<Payment, "date" | "amount">>;
};

/**
 * Every document as the reports count it, with its client for the top clients and its payments'
 * dates and amounts, in one read.
 */
export async function listReportDocuments(): Promise<ReportRow[]> {
  const { data } = await requireBackend()
    .from("documents")
    .select(figureSelect("client_name", "tax_rate", "payments(date, amount)"))
    .order("created_at", { ascending: false })
    .throwOnError();
  return data;
}
