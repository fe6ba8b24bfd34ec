import { requireBackend } from "./backendClient";
import { getCurrentUserId } from "./session";

const DEFAULT_ORGANISATION_NAME = "My Company";

/** The organisation found for a user, kept per user so that someone else never reuses it. */
let organisationCache: { userId: string; organisation: string } | null = null;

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

/** The id of the user's organisation, or null when the backend has no organisation support. */
export async function resolveOrganisation(userId?: string): Promise<string | null> {
  const user = userId ?? (await getCurrentUserId());
  if (organisationCache?.userId === user) return organisationCache.organisation;
  const backend = requireBackend();

  const memberships = await backend
    .from("organisation_members")
    .select("org_id")
    .eq("status", "active")
    .limit(1);
  if (memberships.error && isMissingTable(memberships.error)) return null;
  const member = memberships.data?.[0];
  if (!memberships.error && member?.org_id) {
    organisationCache = { userId: user, organisation: member.org_id };
    return member.org_id;
  }

  let name = DEFAULT_ORGANISATION_NAME;
  try {
    const settings = await backend.from("business_settings").select("business_name").maybeSingle();
    const stored = settings.data?.business_name;
    if (typeof stored === "string") name = stored;
  } catch {
    // The settings only name a new organisation; without them the default name serves.
  }

  const created = await backend.rpc("ensure_organisation", { p_name: name });
  if (created.error) {
    if (created.error.code === "42883") return null;
    throw created.error;
  }
  const organisation = String(created.data);
  organisationCache = { userId: user, organisation };
  return organisation;
}

export async function getOwnershipColumns(): Promise<OwnershipColumns> {
  const userId = await getCurrentUserId();
  let organisationId: string | null = null;
  try {
    organisationId = await resolveOrganisation(userId);
  } catch {
    // Records without an organisation are still owned by their user.
  }
  return organisationId
    ? { user_id: userId, organisation_id: organisationId }
    : { user_id: userId };
}
