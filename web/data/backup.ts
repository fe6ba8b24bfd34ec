import { PostgrestError } from "@supabase/supabase-js";
import type { DocumentRecord, LineItem } from "../documents/documentRecord";
import { requireBackend } from "./backendClient";
import type { BusinessSettings } from "./businessSettings";
import type { Client } from "./clients";
import { itemRow } from "./documentRows";
import { getOwnershipColumns } from "./organisation";
import { getCurrentUserId } from "./session";
import { toNumberOrNull } from "./toNumberOrNull";

export const BACKUP_FORMAT = "corvane-backup";
const NOT_A_BACKUP = "This file is not a valid Corvane backup";

export interface Backup {
  format: typeof BACKUP_FORMAT;
  version: 1;
  exported_at: string;
  settings: BusinessSettings | null;
  clients: Client[];
  documents: Array<DocumentRecord & { items: LineItem[] }>;
}

export interface ImportCounts {
  clients: number;
  documents: number;
  items: number;
}

type Row = Record<string, unknown>;

/** The account's settings, clients and documents with their items, oldest first. */
export async function exportBackup(): Promise<Backup> {
  await getCurrentUserId();
  const backend = requireBackend();
  const [settings, clients, documents] = await Promise.all([
    backend.from("business_settings").select("*").maybeSingle(),
    backend.from("clients").select("*").order("created_at", { ascending: true }),
    backend
      .from("documents")
      .select("*, items:document_items(*)")
      .order("created_at", { ascending: true }),
  ]);
  if (clients.error) throw new PostgrestError(clients.error);
  if (documents.error) throw new PostgrestError(documents.error);
  return {
    format: BACKUP_FORMAT,
    version: 1,
    exported_at: new Date().toISOString(),
    // Settings are optional: a failed read, also of several rows, exports none.
    settings: settings.error ? null : (settings.data as BusinessSettings | null),
    clients: clients.data as Client[],
    documents: documents.data as Backup["documents"],
  };
}

function isRecord(value: unknown): value is Row {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function isListOfRecords(value: unknown): value is Row[] {
  return Array.isArray(value) && value.every(isRecord);
}

interface CheckedBackup {
  settings: Row | null;
  clients: Row[];
  documents: Row[];
}

/**
 * Checks the whole file before anything is written, so a damaged file fails with a clear
 * message and adds nothing. Only the format is checked, never the version.
 */
export function checkBackup(file: unknown): CheckedBackup {
  if (!isRecord(file) || file.format !== BACKUP_FORMAT) throw new Error(NOT_A_BACKUP);
  const fail = (what: string) => new Error(`${NOT_A_BACKUP}: ${what}`);
  const settings = file.settings ?? null;
  if (settings !== null && !isRecord(settings)) throw fail("its settings are not a record");
  if (!isListOfRecords(file.clients)) throw fail("its clients are not a list of records");
  if (!isListOfRecords(file.documents)) throw fail("its documents are not a list of records");
  file.documents.forEach((document, index) => {
    if (document.items != null && !isListOfRecords(document.items)) {
      throw fail(`the items of document ${index + 1} are not a list of records`);
    }
  });
  return { settings, clients: file.clients, documents: file.documents };
}

function without(row: Row, columns: readonly string[]): Row {
  const rest = { ...row };
  for (const column of columns) delete rest[column];
  return rest;
}

/**
 * Adds the file's clients and documents to the signed-in account and overwrites its settings,
 * one request after another. Every row is given the importer's own user and organisation, so a
 * file can never place rows inside an organisation the importer does not belong to.
 */
export async function importBackup(file: unknown): Promise<ImportCounts> {
  const backup = checkBackup(file);
  const ownership = await getOwnershipColumns();
  const owner = { user_id: ownership.user_id, organisation_id: ownership.organisation_id ?? null };
  const backend = requireBackend();

  if (backup.settings) {
    const settings = without(backup.settings, ["id", "user_id", "updated_at"]);
    await backend
      .from("business_settings")
      .upsert(
        { ...settings, ...owner, tax_rate: toNumberOrNull(settings.tax_rate) },
        { onConflict: "user_id" },
      )
      .throwOnError();
  }

  const counts: ImportCounts = { clients: 0, documents: 0, items: 0 };
  const newClientIds = new Map<string, string>();
  for (const client of backup.clients) {
    const row = { ...without(client, ["id", "user_id", "created_at"]), ...owner };
    const { data } = await backend.from("clients").insert(row).select().single().throwOnError();
    if (client.id != null) newClientIds.set(String(client.id), (data as Client).id);
    counts.clients += 1;
  }

  for (const document of backup.documents) {
    const fields = without(document, [
      "id",
      "user_id",
      "created_at",
      "updated_at",
      "items",
      "client_id",
    ]);
    const row: Row = {
      ...fields,
      ...owner,
      // A client that was not in the file is not linked; the copied client details stay.
      client_id:
        document.client_id == null ? null : (newClientIds.get(String(document.client_id)) ?? null),
      total: toNumberOrNull(fields.total) ?? 0,
    };
    for (const column of ["tax_rate", "discount_amount", "discount_percent", "amount_paid"]) {
      row[column] = toNumberOrNull(fields[column]);
    }
    const { data } = await backend.from("documents").insert(row).select().single().throwOnError();
    counts.documents += 1;

    const items = (document.items ?? []) as LineItem[];
    if (items.length === 0) continue;
    const documentId = (data as { id: string }).id;
    const itemRows = items.map((item, index) =>
      itemRow(item, documentId, toNumberOrNull(item.sort_order) ?? index),
    );
    await backend.from("document_items").insert(itemRows).throwOnError();
    counts.items += itemRows.length;
  }
  return counts;
}
