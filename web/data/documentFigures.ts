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

/** A list of document types as a filter's operand: `.not("type", "in", typeList(types))`. */
export function typeList(types: readonly string[]): string {
  return `(${types.map((type) => `"${type}"`).join(",")})`;
}

// Only these carry money into the reports; any other document counts by its type, date and
// currency alone.
const REPORTED_TYPES = ["Invoice", "Credit Note", "Receipt"];

export type CountedReportRow = Pick<StoredDocument, "type" | "date" | "currency_code">;

/**
 * Every document as the reports count it: the invoices, credit notes and receipts with their
 * clients for the top clients and the invoices' payments' dates and amounts; every other document
 * with what it is counted by. Either read failing fails both.
 */
export async function listReportDocuments(): Promise<Array<ReportRow | CountedReportRow>> {
  const backend = requireBackend();
  const [reported, counted] = await Promise.all([
    backend
      .from("documents")
      .select(figureSelect("client_name", "tax_rate", "payments(date, amount)"))
      .in("type", REPORTED_TYPES)
      .order("created_at", { ascending: false })
      .throwOnError(),
    backend
      .from("documents")
      .select("type, date, currency_code")
      .not("type", "in", typeList(REPORTED_TYPES))
      .order("created_at", { ascending: false })
      .throwOnError(),
  ]);
  return [...reported.data, ...counted.data];
}
