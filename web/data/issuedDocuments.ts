import type { StoredDocument } from "../documents/model/documentRecord";
import { requireBackend } from "./backendClient";
import { getBusinessSettings } from "./businessSettings";
import type { Tables } from "./schema";

/** One entry of a document's history, as the backend records it. */
export type DocumentEvent = Pick<
  Tables<"document_events">,
  "id" | "action" | "field" | "old_value" | "new_value" | "actor_id" | "created_at"
>;

/**
 * Issues the draft: the backend gives it the next issued number (with the settings' prefix) and
 * from then on refuses changes to its contents. Returns the document as stored.
 */
export async function issueDocument(id: string): Promise<StoredDocument> {
  const settings = await getBusinessSettings().catch(() => null);
  const { data } = await requireBackend()
    .rpc("issue_document", { p_id: id, p_number_prefix: settings?.doc_prefix ?? null })
    .throwOnError();
  return data;
}

/** What happened to the document, oldest first. */
export async function listDocumentHistory(id: string): Promise<DocumentEvent[]> {
  const { data } = await requireBackend()
    .from("document_events")
    .select("id, action, field, old_value, new_value, actor_id, created_at")
    .eq("document_id", id)
    .order("created_at", { ascending: true })
    .throwOnError();
  return data;
}
