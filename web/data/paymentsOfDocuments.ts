import type { Payment } from "../documents/model/payments";
import { requireBackend } from "./backendClient";

// Ids travel in the query string; this many keep a request line well within its limit.
export const IDS_PER_REQUEST = 150;

/** The payments recorded on any of the documents, oldest first within each request. */
export async function listPaymentsOf(documentIds: readonly string[]): Promise<Payment[]> {
  const payments: Payment[] = [];
  for (let start = 0; start < documentIds.length; start += IDS_PER_REQUEST) {
    const { data } = await requireBackend()
      .from("payments")
      .select("*")
      .in("document_id", documentIds.slice(start, start + IDS_PER_REQUEST))
      .order("date", { ascending: true })
      .throwOnError();
    payments.push(...data);
  }
  return payments;
}
