import { PostgrestError } from "@supabase/supabase-js";
import type { DocumentRecord, LineItem } from "../documents/model/documentRecord";
import type { Payment } from "../documents/model/payments";
import { requireBackend } from "./backendClient";
import { type BackupTable, rowProblem } from "./backupColumns";
import type { BusinessSettings } from "./businessSettings";
import type { Client } from "./clients";
import { itemRow } from "./documentRows";
import { getOwnershipColumns } from "./organisation";
import type { Tables } from "./schema";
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
  documents: Array<
    DocumentRecord & { items: LineItem[]; payments: Payment[]; events: Tables<"document_events">[] }
  >;
}

export interface ImportCounts {
  clients: number;
  documents: number;
  items: number;
}

type Row = Record<string, unknown>;

/**
 * The account's settings, clients and documents with their items, payments and history, oldest
 * first. The history names no document by foreign key, so it is read on its own and given to
 * each document here.
 */
export async function exportBackup(): Promise<Backup> {
  await getCurrentUserId();
  const backend = requireBackend();
  const [settings, clients, documents, events] = await Promise.all([
    backend.from("business_settings").select("*").maybeSingle(),
    backend.from("clients").select("*").order("created_at", { ascending: true }),
    backend
      .from("documents")
      .select("*, items:document_items(*), payments(*)")
      .order("created_at", { ascending: true }),
    backend.from("document_events").select("*").order("created_at", { ascending: true }),
  ]);
  if (clients.error) throw new PostgrestError(clients.error);
  if (documents.error) throw new PostgrestError(documents.error);
  if (events.error) throw new PostgrestError(events.error);
  const history = new Map<string, Tables<"document_events">[]>();
  for (const event of events.data ?? []) {
    const earlier = history.get(event.document_id);
    if (earlier) earlier.push(event);
    else history.set(event.document_id, [event]);
  }
  return {
    format: BACKUP_FORMAT,
    version: 1,
    exported_at: new Date().toISOString(),
    // Settings are optional: a failed read, also of several rows, exports none.
    settings: settings.error ? null : (settings.data as BusinessSettings | null),
    clients: clients.data as Client[],
    documents: (documents.data as Array<Omit<Backup["documents"][number], "events">>).map(
      (document) => ({
        ...document,
        events: history.get(document.id as string) ?? [],
      }),
    ),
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

function failure(what: string): Error {
  return new Error(`${NOT_A_BACKUP}: ${what}`);
}

/**
 * Checks the whole file before anything is written, so a damaged file fails with a clear
 * message and adds nothing. Only the format is checked, never the version.
 */
export function checkBackup(file: unknown): CheckedBackup {
  if (!isRecord(file) || file.format !== BACKUP_FORMAT) throw new Error(NOT_A_BACKUP);
  const settings = file.settings ?? null;
  if (settings !== null && !isRecord(settings)) throw failure("its settings are not a record");
  if (!isListOfRecords(file.clients)) throw failure("its clients are not a list of records");
  if (!isListOfRecords(file.documents)) throw failure("its documents are not a list of records");
  file.documents.forEach((document, index) => {
    if (document.items != null && !isListOfRecords(document.items)) {
      throw failure(`the items of document ${index + 1} are not a list of records`);
    }
    for (const part of ["payments", "events"]) {
      if (document[part] != null && !isListOfRecords(document[part])) {
        throw failure(`the ${part} of document ${index + 1} are not a list of records`);
      }
    }
  });
  return { settings, clients: file.clients, documents: file.documents };
}

function checkedRow(table: BackupTable, row: Row, where: string, extra: string[] = []): Row {
  const problem = rowProblem(table, row, where, extra);
  if (problem) throw failure(problem);
  return row;
}

const linkOf = (id: unknown) => (id == null ? null : String(id));

/**
 * The rows the import writes: amounts made numbers as the editor makes them, items as the editor
 * stores them, and every row checked against its table, so that no request is made for a file
 * the backend would refuse part of.
 */
function importRows(backup: CheckedBackup): Row {
  const settings =
    backup.settings &&
    checkedRow(
      "business_settings",
      { ...backup.settings, tax_rate: toNumberOrNull(backup.settings.tax_rate) },
      "the settings",
    );
  const clients = backup.clients.map((client, index) =>
    checkedRow("clients", { ...client, id: linkOf(client.id) }, `client ${index + 1}`),
  );
  const documents = backup.documents.map((document, index) => {
    const where = `document ${index + 1}`;
    const row: Row = {
      ...document,
      client_id: linkOf(document.client_id),
      total: toNumberOrNull(document.total) ?? 0,
    };
    for (const column of ["tax_rate", "discount_amount", "discount_percent", "amount_paid"]) {
      row[column] = toNumberOrNull(document[column]);
    }
    const items = ((document.items ?? []) as LineItem[]).map((item, itemIndex) => {
      const stored = itemRow(item, toNumberOrNull(item.sort_order) ?? itemIndex);
      checkedRow("document_items", { ...item, ...stored }, `item ${itemIndex + 1} of ${where}`);
      return stored;
    });
    // A file from before payments were kept has none: the backend makes an invoice's amount
    // paid its first payment.
    const payments = (document.payments as Row[] | undefined)?.map((payment, paymentIndex) =>
      checkedRow(
        "payments",
        { ...payment, amount: toNumberOrNull(payment.amount) },
        `payment ${paymentIndex + 1} of ${where}`,
      ),
    );
    const events = (document.events as Row[] | undefined)?.map((event, eventIndex) =>
      checkedRow("document_events", event, `event ${eventIndex + 1} of ${where}`),
    );
    return {
      ...checkedRow("documents", row, where, ["items", "payments", "events"]),
      items,
      ...(payments ? { payments } : {}),
      ...(events ? { events } : {}),
    };
  });
  return { settings, clients, documents };
}

/**
 * Adds the file's clients and documents to the signed-in account and overwrites its settings,
 * all in one backend transaction: a file is written whole or not at all. The backend gives every
 * row the importer's own user and organisation and new ids, so a file can never place rows
 * inside an organisation the importer does not belong to; documents keep their numbers, and
 * their history as it was recorded, followed by one entry for the restore.
 */
export async function importBackup(file: unknown): Promise<ImportCounts> {
  const rows = importRows(checkBackup(file));
  // The importer's organisation is made here when they have none yet, as for any first write.
  await getOwnershipColumns();
  const { data } = await requireBackend().rpc("import_backup", { p_backup: rows }).throwOnError();
  return data as ImportCounts;
}
