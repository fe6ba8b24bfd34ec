import { PostgrestError } from "@supabase/supabase-js";
import { requireBackend } from "./backendClient";
import { getOwnershipColumns } from "./organisation";
import { toNumberOrNull } from "./toNumberOrNull";

/** A `business_settings` row; the pages read the columns they need by name. */
export interface BusinessSettings {
  id?: string;
  user_id?: string;
  organisation_id?: string | null;
  business_name?: string | null;
  currency_code?: string | null;
  currency_symbol?: string | null;
  doc_prefix?: string | null;
  tax_rate?: number | string | null;
  [column: string]: unknown;
}

/** The user's settings row, or null when none was ever saved. */
export async function getBusinessSettings(): Promise<BusinessSettings | null> {
  const { data, error } = await requireBackend()
    .from("business_settings")
    .select("*")
    .limit(1)
    .maybeSingle();
  if (error) {
    if (error.code === "PGRST116") return null;
    throw new PostgrestError(error);
  }
  return data;
}

/** Writes every member of the record as it is, except `id`; the first save inserts the row. */
export async function saveBusinessSettings(settings: BusinessSettings): Promise<void> {
  const backend = requireBackend();
  const ownership = await getOwnershipColumns();
  const { id: _ignored, ...rest } = settings;
  const row = { ...rest, ...ownership, tax_rate: toNumberOrNull(settings.tax_rate) };

  const existing = await backend.from("business_settings").select("id").limit(1).maybeSingle();
  const existingId = existing.error ? undefined : existing.data?.id;
  if (existingId) {
    await backend.from("business_settings").update(row).eq("id", existingId).throwOnError();
  } else {
    await backend.from("business_settings").insert(row).throwOnError();
  }
}
