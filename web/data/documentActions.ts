import { todayIso } from "../documents/model/dates";
import type { StoredDocument } from "../documents/model/documentRecord";
import {
  DEFAULT_PAYMENT_METHOD,
  PAYMENT_TOLERANCE,
  paymentState,
} from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { createDocument, getDocument } from "./documents";
import { addPayment } from "./payments";
import { toNumberOrNull } from "./toNumberOrNull";

/** Every copy is created without a number, so it draws a new one, and starts today undated. */
function freshCopy() {
  return { document_number: null, date: todayIso(), due_date: null };
}

export async function duplicateDocument(id: string): Promise<StoredDocument> {
  const source = await getDocument(id);
  return createDocument({
    ...source,
    ...freshCopy(),
    status: "draft",
    payment_status: null,
    subject: source.subject ? `Copy of ${source.subject}` : null,
    // A copy is made from nothing: it is no receipt of the source's invoice.
    source_document_id: null,
  });
}

export async function convertQuoteToInvoice(id: string): Promise<StoredDocument> {
  const quote = await getDocument(id);
  if (quote.type !== "Quote") throw new Error("Only quotations can be converted to invoices");
  const invoice = await createDocument({
    ...quote,
    ...freshCopy(),
    type: "Invoice",
    status: "draft",
    payment_status: "unpaid",
    source_document_id: quote.id,
  });
  // The invoice exists either way; a quotation left unmarked is no reason to report a failure.
  await requireBackend().from("documents").update({ status: "invoiced" }).eq("id", id);
  return invoice;
}

/**
 * Pays what the invoice still owes, dated today, and issues its receipt, which carries the full
 * amount and names the invoice, so that the payment is counted once.
 */
export async function markInvoicePaid(id: string): Promise<StoredDocument> {
  const invoice = await getDocument(id);
  if (invoice.type !== "Invoice") throw new Error("Only invoices can be marked paid");
  const { balance } = paymentState({ ...invoice, payment_status: null });
  const method = invoice.payment_method ?? DEFAULT_PAYMENT_METHOD;
  if (balance > PAYMENT_TOLERANCE) {
    await addPayment(id, { date: todayIso(), amount: balance, method, reference: null });
  }
  return createDocument({
    ...invoice,
    ...freshCopy(),
    type: "Receipt",
    status: "paid",
    payment_status: "paid",
    subject: `Payment received for ${invoice.document_number || "invoice"}`,
    amount_paid: toNumberOrNull(invoice.total) ?? 0,
    payment_method: method,
    source_document_id: invoice.id,
  });
}
