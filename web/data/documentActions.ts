import { todayIso } from "../documents/model/dates";
import type { StoredDocument } from "../documents/model/documentRecord";
import { type RecordedPayment, recordedPayment } from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { createDocument, getDocument } from "./documents";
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
 * Marks the invoice fully paid and issues its receipt, which carries the full amount and names the
 * invoice, so that the payment is counted once.
 */
export async function markInvoicePaid(id: string): Promise<StoredDocument> {
  const invoice = await getDocument(id);
  if (invoice.type !== "Invoice") throw new Error("Only invoices can be marked paid");
  // A paid invoice keeps no "due" balance beside it: what was paid is its whole total.
  const amountPaid = toNumberOrNull(invoice.total) ?? 0;
  await requireBackend()
    .from("documents")
    .update({ status: "paid", payment_status: "paid", amount_paid: amountPaid })
    .eq("id", id);
  return createDocument({
    ...invoice,
    ...freshCopy(),
    type: "Receipt",
    status: "paid",
    payment_status: "paid",
    subject: `Payment received for ${invoice.document_number || "invoice"}`,
    amount_paid: amountPaid,
    payment_method: invoice.payment_method ?? null,
    source_document_id: invoice.id,
  });
}

/** Records a payment against the invoice's stored total and returns the fields written. */
export async function recordPayment(
  id: string,
  amountPaid: unknown,
  paymentMethod: string | null | undefined,
): Promise<RecordedPayment> {
  const backend = requireBackend();
  const { data } = await backend
    .from("documents")
    .select("total")
    .eq("id", id)
    .single()
    .throwOnError();
  const total = toNumberOrNull((data as { total: unknown }).total) ?? 0;
  const fields = recordedPayment(amountPaid, paymentMethod, total);
  await backend.from("documents").update(fields).eq("id", id).throwOnError();
  return fields;
}
