import type { ListedDocument } from "./listedDocument";
import type { StoredDocument } from "./model/documentRecord";
import { findDocumentType, type TypeAction } from "./model/documentTypes";
import { paymentState } from "./model/payments";

export type RowAction =
  "view" | "edit" | "duplicate" | TypeAction | "print" | "download" | "delete";

/** Whether a type's own action applies to this document now. */
function applies(action: TypeAction, document: ListedDocument, now: Date): boolean {
  if (action === "record-payment") return paymentState(document, now).state !== "paid";
  if (action === "mark-paid") return document.payment_status !== "paid";
  return true;
}

/** The actions a list row offers, in the order of its buttons. */
export function rowActions(document: ListedDocument, now: Date = new Date()): RowAction[] {
  const typeActions = findDocumentType(document.type)?.typeActions ?? [];
  return [
    "view",
    "edit",
    "duplicate",
    ...typeActions.filter((action) => applies(action, document, now)),
    "print",
    "download",
    "delete",
  ];
}

/** The number, or "#" and the first 8 characters of the id for a document without one. */
export function documentLabel(document: Pick<StoredDocument, "id" | "document_number">): string {
  return document.document_number || `#${document.id.slice(0, 8)}`;
}
