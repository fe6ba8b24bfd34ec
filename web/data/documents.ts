import type { DocumentRecord, LineItem, StoredDocument } from "../documents/documentRecord";
import { requireBackend } from "./backendClient";
import { getBusinessSettings } from "./businessSettings";
import {
  copyDocumentColumns,
  type DocumentRow,
  itemRow,
  normaliseDocumentNumbers,
} from "./documentRows";
import { nextDocumentNumber } from "./nextDocumentNumber";
import { getOwnershipColumns } from "./organisation";

/** Every document, newest first, without items (the sidebar reads this on every navigation). */
export async function listDocuments(type?: string): Promise<StoredDocument[]> {
  let query = requireBackend().from("documents").select("*");
  if (type !== undefined) query = query.eq("type", type);
  const { data } = await query.order("created_at", { ascending: false }).throwOnError();
  return data as StoredDocument[];
}

/** One document with its items under `items`, in their stored order; no row is an error. */
export async function getDocument(id: string): Promise<StoredDocument> {
  const { data } = await requireBackend()
    .from("documents")
    .select("*, items:document_items(*)")
    .eq("id", id)
    .single()
    .throwOnError();
  const document = data as StoredDocument;
  // The embedded rows come in no promised order; the position of each line is its sort_order.
  document.items = [...(document.items ?? [])].sort(
    (a, b) => Number(a.sort_order ?? 0) - Number(b.sort_order ?? 0),
  );
  return document;
}

async function insertItems(documentId: string, items: readonly LineItem[]): Promise<void> {
  if (items.length === 0) return;
  const rows = items.map((item, index) => itemRow(item, documentId, index));
  await requireBackend().from("document_items").insert(rows).throwOnError();
}

/** Stores a new document and its items; a missing number is drawn from the backend. */
export async function createDocument(record: DocumentRecord): Promise<StoredDocument> {
  const ownership = await getOwnershipColumns();
  const columns = copyDocumentColumns(record);
  const settings = await getBusinessSettings().catch(() => null);
  const row: DocumentRow = { total: 0, ...columns, ...ownership };
  if (row.document_number === undefined || row.document_number === null) {
    row.document_number = await nextDocumentNumber(
      row.type as string,
      settings?.doc_prefix ?? null,
    );
  }
  const { data } = await requireBackend()
    .from("documents")
    .insert(normaliseDocumentNumbers(row))
    .select()
    .single()
    .throwOnError();
  const stored = data as StoredDocument;
  await insertItems(stored.id, record.items ?? []);
  return stored;
}

/** Rewrites the document's columns; its items are replaced only when the record carries `items`. */
export async function updateDocument(id: string, record: DocumentRecord): Promise<void> {
  const backend = requireBackend();
  const row = normaliseDocumentNumbers(copyDocumentColumns(record));
  await backend.from("documents").update(row).eq("id", id).throwOnError();
  if (record.items === undefined) return;
  await backend.from("document_items").delete().eq("document_id", id).throwOnError();
  await insertItems(id, record.items);
}

export async function deleteDocument(id: string): Promise<void> {
  const backend = requireBackend();
  // A failed item delete is not reported: the document's own delete below decides the outcome.
  await backend.from("document_items").delete().eq("document_id", id);
  await backend.from("documents").delete().eq("id", id).throwOnError();
}
