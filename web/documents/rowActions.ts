import type { StoredDocument } from "./documentRecord";
import { paymentState } from "./payments";

export type RowAction =
  | "view"
  | "edit"
  | "duplicate"
  | "convert"
  | "record-payment"
  | "mark-paid"
  | "print"
  | "download"
  | "delete";

/** The actions a list row offers, in the order of its buttons. */
export function rowActions(document: StoredDocument, now: Date = new Date()): RowAction[] {
  const actions: RowAction[] = ["view", "edit", "duplicate"];
  if (document.type === "Quote") actions.push("convert");
  if (document.type === "Invoice") {
    if (paymentState(document, now).state !== "paid") actions.push("record-payment");
    if (document.payment_status !== "paid") actions.push("mark-paid");
  }
  actions.push("print", "download", "delete");
  return actions;
}

/** The number, or "#" and the first 8 characters of the id for a document without one. */
export function documentLabel(document: StoredDocument): string {
  return document.document_number || `#${document.id.slice(0, 8)}`;
}
