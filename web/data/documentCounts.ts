import { requireBackend } from "./backendClient";

/** How many documents the signed-in account can see, by document type; reads only the type column. */
export async function countDocumentsByType(): Promise<Record<string, number>> {
  const { data, error } = await requireBackend().from("documents").select("type");
  if (error) throw error;
  const counts: Record<string, number> = {};
  for (const row of (data ?? []) as Array<{ type: unknown }>) {
    const type = String(row.type);
    counts[type] = (counts[type] ?? 0) + 1;
  }
  return counts;
}
