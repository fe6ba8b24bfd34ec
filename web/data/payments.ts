import type { StoredDocument } from "../documents/model/documentRecord";
import { type Payment, settledFields } from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { getDocument } from "./documents";
import type { TablesInsert } from "./schema";
import { toNumberOrNull } from "./toNumberOrNull";

export type NewPayment = Required<
  Pick<TablesInsert<"payments">, "date" | "amount" | "method" | "reference">
>;

/** The invoice's payments, oldest first. */
export async function listPayments(documentId: string): Promise<Payment[]> {
  const { data } = await requireBackend()
    .from("payments")
    .select("*")
    .eq("document_id", documentId)
    .order("date", { ascending: true })
    .order("created_at", { ascending: true })
    .throwOnError();
  return data;
}

/**
 * The backend keeps an invoice's amount paid equal to the sum of its payments; its payment state
 * follows here from that sum against its stored total. Returns the invoice as stored.
 */
async function settle(
  documentId: string,
  also: { payment_method?: string | null } = {},
): Promise<StoredDocument> {
  const invoice = await getDocument(documentId);
  const fields = {
    ...settledFields(
      toNumberOrNull(invoice.total) ?? 0,
      toNumberOrNull(invoice.amount_paid) ?? 0,
      invoice.status,
    ),
    ...also,
  };
  await requireBackend().from("documents").update(fields).eq("id", documentId).throwOnError();
  return { ...invoice, ...fields };
}

export async function addPayment(documentId: string, payment: NewPayment): Promise<StoredDocument> {
  await requireBackend()
    .from("payments")
    .insert({ document_id: documentId, ...payment })
    .throwOnError();
  // The invoice shows how it was last paid.
  return settle(documentId, { payment_method: payment.method });
}

export async function removePayment(payment: Payment): Promise<StoredDocument> {
  await requireBackend().from("payments").delete().eq("id", payment.id).throwOnError();
  return settle(payment.document_id);
}
