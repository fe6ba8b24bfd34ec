import type { StatementDocument } from "../../documents/model/customerStatement";
import type { StoredDocument } from "../../documents/model/documentRecord";

/**
 * The document columns the clients page reads: what a client's figures, their list of documents
 * and their statement show. The type below lets the compiler refuse a part of the page that uses
 * a column not read.
 */
export const CLIENT_DOCUMENT_COLUMNS = [
  "id",
  "type",
  "document_number",
  "client_id",
  "client_name",
  "date",
  "due_date",
  "status",
  "total",
  "amount_paid",
  "currency_code",
  "source_document_id",
] as const;

export type ClientDocument = Pick<StoredDocument, (typeof CLIENT_DOCUMENT_COLUMNS)[number]>;

// A statement is made from these rows: every column it reads must be among them, or this fails to
// compile (the document type's columns are optional, so passing the rows alone would not).
const statementColumnsRead: Record<
  Exclude<keyof StatementDocument, keyof ClientDocument>,
  never
> = {};
void statementColumnsRead;
