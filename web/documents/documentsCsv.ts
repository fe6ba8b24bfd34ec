import type { ListedDocument } from "./listedDocument";
import { currencyOf } from "./model/currencies";
import { todayIso } from "./model/dates";

const HEADER = [
  "Number",
  "Type",
  "Client",
  "Date",
  "Due Date",
  "Status",
  "Payment Status",
  "Total",
  "Currency",
];

const quoted = (field: string) => `"${field.replaceAll('"', '""')}"`;

/**
 * The visible list as CSV: every field quoted, rows joined by line feeds, none after the last.
 * Each total names its currency, so that a sheet never adds dollars to ZiG.
 */
export function documentsCsv(
  documents: readonly ListedDocument[],
  businessCurrency: string | null | undefined,
): string {
  const rows = documents.map((document) => [
    document.document_number ?? "",
    document.type ?? "",
    document.client_name ?? "",
    document.date ?? "",
    document.due_date ?? "",
    document.status ?? "",
    document.payment_status ?? "",
    String(document.total ?? 0),
    currencyOf(document, businessCurrency),
  ]);
  return [HEADER, ...rows].map((row) => row.map(quoted).join(",")).join("\n");
}

/** "delivery-note-2025-03-05.csv": the type in lower case with hyphens, then today in UTC. */
export function csvFileName(type: string, now: Date = new Date()): string {
  return `${type.toLowerCase().replaceAll(" ", "-")}-${todayIso(now)}.csv`;
}
