import type { DocumentRecord } from "../documents/model/documentRecord";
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
