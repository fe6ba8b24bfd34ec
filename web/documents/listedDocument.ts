import type { StoredDocument } from "./model/documentRecord";

/**
 * The columns a document list reads: what its rows and cards show, what its search, chips and
 * sorts look at, its CSV, its row actions and the payment dialog it opens. Opening a document
 * reads the whole row, so nothing else belongs here; the row type below lets the compiler refuse
 * a list that shows a column not read.
 */
export const LISTED_COLUMNS = [
  "id",
  "type",
  "document_number",
  "client_name",
  "client_address",
  "date",
  "due_date",
  "status",
  "payment_status",
  "payment_method",
  "total",
  "amount_paid",
  "currency_code",
  "currency_symbol",
] as const;

export type ListedDocument = Pick<StoredDocument, (typeof LISTED_COLUMNS)[number]>;
