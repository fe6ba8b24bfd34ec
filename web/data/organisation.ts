import { requireBackend } from "./backendClient";
import { getCurrentUserId } from "./session";

const UNAVAILABLE = "unavailable";
const DEFAULT_ORGANISATION_NAME = "My Company";

/** Empty (not yet known), an organisation id, or "unavailable" (no organisation support). */
let organisationCache: string | null = null;

export interface OwnershipColumns {
  user_id: string;
  organisation_id?: string;
}

interface BackendError {
  code?: string;
  message?: string;
}

function isMissingTable(error: BackendError): boolean {
  return error.code === "42P01" || /relation .* does not exist/i.test(error.message ?? "");
}

export function resetOrganisationCache(): void {
  organisationCache = null;
}

/** The id of the user's organisation, or null when the backend has no organisation support. */
export async function resolveOrganisation(): Promise<string | null> {
  if (organisationCache !== null && organisationCache !== UNAVAILABLE) return organisationCache;
  const backend = requireBackend();

  const memberships = await backend
    .from("organisation_members")
    .select("org_id")
    .eq("status", "active")
    .limit(1);
  if (memberships.error && isMissingTable(memberships.error)) {
    organisationCache = UNAVAILABLE;
    return null;
  }
  const member = memberships.data?.[0] as { org_id?: string } | undefined;
  if (!memberships.error && member?.org_id) {
    organisationCache = member.org_id;
    return member.org_id;
  }

  let name = DEFAULT_ORGANISATION_NAME;
  try {
    const settings = await backend.from("business_settings").select("business_name").maybeSingle();
    const stored = (settings.data as { business_name?: string | null } | null)?.business_name;
    if (typeof stored === "string") name = stored;
  } catch {
    // The settings only name a new organisation; without them the default name serves.
  }

  const created = await backend.rpc("ensure_organisation", { p_name: name });
  if (created.error) {
    if (created.error.code === "42883") {
      organisationCache = UNAVAILABLE;
      return null;
    }
    throw created.error;
  }
  organisationCache = String(created.data);
  return organisationCache;
}

export async function getOwnershipColumns(): Promise<OwnershipColumns> {
  const userId = await getCurrentUserId();
  let organisationId: string | null = null;
  try {
    organisationId = await resolveOrganisation();
  } catch {
    // Records without an organisation are still owned by their user.
  }
  return organisationId
    ? { user_id: userId, organisation_id: organisationId }
    : { user_id: userId };
}
