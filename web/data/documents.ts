import type {
  CreditedInvoice,
  DocumentRecord,
  LineItem,
  StoredDocument,
} from "../documents/model/documentRecord";
import { requireBackend } from "./backendClient";
import { getBusinessSettings } from "./businessSettings";
import { copyDocumentColumns, itemRow, normaliseDocumentNumbers } from "./documentRows";
import { idChunks } from "./idChunks";
import { getOwnershipColumns } from "./organisation";
import type { DocumentRow } from "./schema";

/** Every document (of `type`, when given), newest first, without items: `columns`, else all. */
export async function listDocuments<Column extends keyof StoredDocument = keyof StoredDocument>(
  type?: string,
  columns?: readonly Column[],
): Promise<Pick<StoredDocument, Column>[]> {
  let query = requireBackend()
    .from("documents")
    .select(columns ? columns.join(", ") : "*");
  if (type !== undefined) query = query.eq("type", type);
  const { data } = await query.order("created_at", { ascending: false }).throwOnError();
  return data as unknown as Pick<StoredDocument, Column>[];
}

/** The newest `limit` documents of `type` (`columns` only), and how many of that type there are. */
export async function listNewestDocuments<Column extends keyof StoredDocument>(
  type: string,
  columns: readonly Column[],
  limit: number,
): Promise<{ rows: Pick<StoredDocument, Column>[]; total: number }> {
  const { data, count } = await requireBackend()
    .from("documents")
    .select(columns.join(", "), { count: "exact" })
    .eq("type", type)
    .order("created_at", { ascending: false })
    .limit(limit)
    .throwOnError();
  const rows = data as unknown as Pick<StoredDocument, Column>[];
  return { rows, total: count ?? rows.length };
}

/** How many documents there are of each of `types`, counted by the backend in one call. */
export async function countDocuments(types: readonly string[]): Promise<Record<string, number>> {
  const { data } = await requireBackend().rpc("count_documents").throwOnError();
  const counted = (data ?? {}) as Record<string, unknown>;
  return Object.fromEntries(types.map((type) => [type, Number(counted[type] ?? 0)]));
}

/** One document with its items under `items`, in their stored order; no row is an error. */
export async function getDocument(id: string): Promise<StoredDocument> {
  const { data } = await requireBackend()
    .from("documents")
    .select("*, items:document_items(*)")
    .eq("id", id)
    .single()
    .throwOnError();
  const document: StoredDocument = data;
  // The embedded rows come in no promised order; the position of each line is its sort_order.
  document.items = [...(document.items ?? [])].sort(
    (a, b) => Number(a.sort_order ?? 0) - Number(b.sort_order ?? 0),
  );
  if (document.type === "Credit Note" && document.source_document_id) {
    document.credited = await getCreditedInvoice(document.source_document_id);
  }
  return document;
}

export type DocumentLabel = Pick<StoredDocument, "id" | "document_number" | "client_name">;

/** What names each of these documents in a list: its number and its client. */
export async function listDocumentLabels(ids: readonly string[]): Promise<DocumentLabel[]> {
  const reads = idChunks(ids).map((chunk) =>
    requireBackend()
      .from("documents")
      .select("id, document_number, client_name")
      .in("id", chunk)
      .throwOnError(),
  );
  return (await Promise.all(reads)).flatMap(({ data }) => data);
}

/** The number and date a credit note prints of its invoice. */
async function getCreditedInvoice(id: string): Promise<CreditedInvoice> {
  const { data } = await requireBackend()
    .from("documents")
    .select("document_number, date")
    .eq("id", id)
    .single()
    .throwOnError();
  return data;
}

/**
 * Writes the document and, when given, exactly these lines in one backend call, so a save is
 * stored whole or not at all. A row with an `id` updates that document; a new one without a
 * number draws the next one with the settings' prefix in the same call.
 */
async function saveDocument(
  row: DocumentRow,
  items: readonly LineItem[] | undefined,
  numberPrefix: string | null = null,
): Promise<StoredDocument> {
  const { data } = await requireBackend()
    .rpc("save_document", {
      p_document: normaliseDocumentNumbers(row),
      p_items: items?.map((item, index) => itemRow(item, index)) ?? null,
      p_number_prefix: numberPrefix,
    })
    .throwOnError();
  return data;
}

/** Stores a new document and its items; a missing number is drawn from the backend. */
export async function createDocument(record: DocumentRecord): Promise<StoredDocument> {
  const ownership = await getOwnershipColumns();
  const settings = await getBusinessSettings().catch(() => null);
  const row: DocumentRow = { total: 0, ...copyDocumentColumns(record), ...ownership };
  return saveDocument(row, record.items ?? [], settings?.doc_prefix ?? null);
}

/** Rewrites the document's columns; its items are replaced only when the record carries `items`. */
export async function updateDocument(id: string, record: DocumentRecord): Promise<void> {
  await saveDocument({ ...copyDocumentColumns(record), id }, record.items);
}

export async function deleteDocument(id: string): Promise<void> {
  const backend = requireBackend();
  // A failed item delete is not reported: the document's own delete below decides the outcome.
  await backend.from("document_items").delete().eq("document_id", id);
  await backend.from("documents").delete().eq("id", id).throwOnError();
}
