import type { DocumentRecord } from "./documentRecord";

/**
 * What a document adds to revenue: an invoice its total, a credit note its total taken back,
 * any other document nothing (a receipt repeats money an invoice already counted).
 */
export function revenueOf(document: Pick<DocumentRecord, "type" | "total">): number {
  const total = Number(document.total) || 0;
  if (document.type === "Invoice") return total;
  if (document.type === "Credit Note") return -total;
  return 0;
}
