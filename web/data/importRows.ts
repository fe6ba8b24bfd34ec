import { requireBackend } from "./backendClient";
import type { RowImportCounts } from "./schema";

export type ImportTarget = "clients" | "products";
export type OnDuplicate = "skip" | "update";

export type { RowImportCounts as ImportCounts } from "./schema";

/**
 * Writes the rows into the signed-in user's clients or products in one transaction: all of them
 * or, when the backend refuses one, none. A row whose name (clients) or SKU (products) is already
 * stored, or earlier in the list, is skipped or written over it, as `onDuplicate` says.
 */
export async function importRows(
  table: ImportTarget,
  rows: ReadonlyArray<Record<string, string | number | boolean>>,
  onDuplicate: OnDuplicate,
): Promise<RowImportCounts> {
  const { data } = await requireBackend()
    .rpc("import_rows", { p_table: table, p_rows: rows, p_on_duplicate: onDuplicate })
    .throwOnError();
  return data;
}
