import { requireBackend } from "./backendClient";
import { hasKnownOrganisation } from "./organisation";

/**
 * The next number for a document type. The organisation's sequence is used only while the
 * organisation is known; any failure there falls back to the user's own sequence.
 */
export async function nextDocumentNumber(type: string, prefix: string | null): Promise<string> {
  const backend = requireBackend();
  const parameters = { doc_type: type, doc_prefix: prefix ?? null };
  if (hasKnownOrganisation()) {
    try {
      const { data, error } = await backend.rpc("next_document_number_org", parameters);
      if (!error) return String(data);
    } catch {
      // The user's own sequence below still numbers the document.
    }
  }
  const { data } = await backend.rpc("next_document_number", parameters).throwOnError();
  return String(data);
}
