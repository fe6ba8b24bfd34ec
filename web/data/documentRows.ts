import type { DocumentRecord, LineItem } from "../documents/model/documentRecord";
import type { DocumentRow, ItemRow, Tables } from "./schema";
import { toNumberOrNull } from "./toNumberOrNull";

/** The only `documents` columns that create and update take from a record. */
export const DOCUMENT_COLUMNS = [
  "type",
  "document_number",
  "client_id",
  "client_name",
  "client_address",
  "date",
  "due_date",
  "subject",
  "status",
  "payment_status",
  "total",
  "tax_rate",
  "discount_amount",
  "discount_percent",
  "amount_paid",
  "payment_method",
  "tin_number",
  "sales_person",
  "transport_and_food",
  "client_phone",
  "client_tax_number",
  "currency_code",
  "currency_symbol",
  "notes",
  "source_document_id",
] as const satisfies ReadonlyArray<keyof Tables<"documents">>;

/** The listed columns the record has (a null value counts as present). */
export function copyDocumentColumns(record: DocumentRecord): DocumentRow {
  const row: DocumentRow = {};
  for (const column of DOCUMENT_COLUMNS) {
    if (Object.hasOwn(record, column)) row[column] = record[column];
  }
  return row;
}

const OPTIONAL_AMOUNTS = [
  "tax_rate",
  "discount_amount",
  "discount_percent",
  "amount_paid",
  "transport_and_food",
] as const;

/**
 * The amounts the row carries become numbers (optional ones null when empty, the total 0).
 * Amounts the row does not carry stay out of it, so that an update leaves them as stored: the
 * editor's record of an invoice has no payment columns, and writing them as null would erase a
 * recorded payment.
 */
export function normaliseDocumentNumbers(row: DocumentRow): DocumentRow {
  const normalised = { ...row };
  for (const column of OPTIONAL_AMOUNTS) {
    if (Object.hasOwn(row, column)) normalised[column] = toNumberOrNull(row[column]);
  }
  if (Object.hasOwn(row, "total")) normalised.total = toNumberOrNull(row.total) ?? 0;
  return normalised;
}

/**
 * One `document_items` row without its document, which the save names; a quantity of 0, absent
 * or not a number is stored as 1.
 */
export function itemRow(item: LineItem, sortOrder: number): ItemRow {
  const quantity = toNumberOrNull(item.quantity);
  return {
    name: item.name,
    price: toNumberOrNull(item.price) ?? 0,
    quantity: quantity === null || quantity === 0 ? 1 : quantity,
    unit: item.unit ?? null,
    labour_rate: toNumberOrNull(item.labour_rate),
    sort_order: sortOrder,
  };
}
