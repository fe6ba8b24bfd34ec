import type { Payment } from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { idChunks } from "./idChunks";

/** The payments recorded on any of the documents, oldest first within each request. */
export async function listPaymentsOf(documentIds: readonly string[]): Promise<Payment[]> {
  const payments: Payment[] = [];
  for (const chunk of idChunks(documentIds)) {
    const { data } = await requireBackend()
      .from("payments")
      .select("*")
      .in("document_id", chunk)
      .order("date", { ascending: true })
      .throwOnError();
    payments.push(...data);
  }
  return payments;
}
