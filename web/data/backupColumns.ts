/**
 * The columns a backup's rows may carry and the values each takes, so that a file is checked
 * whole before the import writes anything. Kept to the tables' columns: an unknown column means
 * the file did not come from this application.
 */
type Kind = "uuid" | "text" | "number" | "integer" | "date" | "timestamp";

const OWNED: Record<string, Kind> = {
  id: "uuid",
  user_id: "uuid",
  organisation_id: "uuid",
  created_at: "timestamp",
  updated_at: "timestamp",
};

const texts = (...names: string[]): Record<string, Kind> =>
  Object.fromEntries(names.map((name) => [name, "text"]));

export const BACKUP_COLUMNS = {
  business_settings: {
    ...OWNED,
    ...texts(
      "business_name",
      "business_description",
      "address",
      "phone",
      "email",
      "vat_number",
      "tax_number",
      "fax_number",
      "representative",
      "banking_info",
      "terms",
      "currency_code",
      "currency_symbol",
      "primary_color",
      "logo_url",
      "logo_data_url",
      "pdf_template",
      "doc_prefix",
      "signature_data_url",
      "signature_name",
      "signature_title",
      "payment_reminders",
    ),
    tax_rate: "number",
  },
  clients: { ...OWNED, ...texts("name", "email", "phone", "address") },
  documents: {
    ...OWNED,
    ...texts(
      "type",
      "document_number",
      "client_name",
      "client_address",
      "client_phone",
      "client_tax_number",
      "subject",
      "status",
      "payment_status",
      "payment_method",
      "tin_number",
      "sales_person",
      "currency_code",
      "currency_symbol",
      "notes",
    ),
    client_id: "uuid",
    source_document_id: "uuid",
    issued_at: "timestamp",
    date: "date",
    due_date: "date",
    total: "number",
    tax_rate: "number",
    discount_amount: "number",
    discount_percent: "number",
    amount_paid: "number",
    transport_and_food: "number",
  },
  document_items: {
    id: "uuid",
    document_id: "uuid",
    created_at: "timestamp",
    ...texts("name", "unit"),
    price: "number",
    quantity: "number",
    labour_rate: "number",
    sort_order: "integer",
  },
  payments: {
    id: "uuid",
    document_id: "uuid",
    created_at: "timestamp",
    date: "date",
    amount: "number",
    ...texts("method", "reference"),
  },
  document_events: {
    id: "uuid",
    document_id: "uuid",
    user_id: "uuid",
    organisation_id: "uuid",
    created_at: "timestamp",
    actor_id: "uuid",
    ...texts("action", "field", "old_value", "new_value"),
  },
} satisfies Record<string, Record<string, Kind>>;

export type BackupTable = keyof typeof BACKUP_COLUMNS;

const NUMBER_TEXT = /^\s*[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?\s*$/i;
const INTEGER_TEXT = /^\s*[+-]?\d+\s*$/;

// What the backends accept for each kind: text also takes numbers and true/false (stored as
// their text), numbers also take their text; no column takes an object or an array.
const accepts: Record<Kind, (value: unknown) => boolean> = {
  uuid: (value) => typeof value === "string",
  date: (value) => typeof value === "string",
  timestamp: (value) => typeof value === "string",
  text: (value) => ["string", "number", "boolean"].includes(typeof value),
  number: (value) =>
    (typeof value === "number" && Number.isFinite(value)) ||
    (typeof value === "string" && NUMBER_TEXT.test(value)),
  integer: (value) =>
    Number.isInteger(value) || (typeof value === "string" && INTEGER_TEXT.test(value)),
};

const KIND_NAMES: Record<Kind, string> = {
  uuid: "an id",
  date: "a date",
  timestamp: "a time",
  text: "text",
  number: "a number",
  integer: "a whole number",
};

function describeValue(value: unknown): string {
  if (Array.isArray(value)) return "a list";
  if (typeof value === "object") return "a record";
  return JSON.stringify(value);
}

/**
 * Why `row` cannot be written to `table` (`where` names the row in the file), or null. `extra`
 * names keys the file may carry besides the columns, such as a document's items.
 */
export function rowProblem(
  table: BackupTable,
  row: Record<string, unknown>,
  where: string,
  extra: readonly string[] = [],
): string | null {
  const columns: Record<string, Kind> = BACKUP_COLUMNS[table];
  for (const [column, value] of Object.entries(row)) {
    if (extra.includes(column)) continue;
    const kind = columns[column];
    if (!kind) return `${where} has a column "${column}" that the ${table} table does not have`;
    if (value != null && !accepts[kind](value)) {
      return `${where} holds ${describeValue(value)} in "${column}", which takes ${KIND_NAMES[kind]}`;
    }
  }
  return null;
}
