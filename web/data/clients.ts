import { requireBackend } from "./backendClient";
import { sortByName } from "./byName";
import { getOwnershipColumns } from "./organisation";

export interface Client {
  id: string;
  user_id?: string;
  organisation_id?: string | null;
  created_at?: string;
  name: string;
  email?: string | null;
  phone?: string | null;
  address?: string | null;
}

export type ClientFields = Partial<Omit<Client, "id" | "user_id" | "organisation_id">>;

export async function listClients(): Promise<Client[]> {
  const { data } = await requireBackend().from("clients").select("*").throwOnError();
  return sortByName(data as Client[]);
}

/** Inserts the record as given, owned by the signed-in user and their organisation. */
export async function createClient(record: ClientFields): Promise<Client> {
  const ownership = await getOwnershipColumns();
  const { data } = await requireBackend()
    .from("clients")
    .insert({ ...record, ...ownership })
    .select()
    .single()
    .throwOnError();
  return data as Client;
}

export async function updateClient(id: string, fields: ClientFields): Promise<void> {
  await requireBackend().from("clients").update(fields).eq("id", id).throwOnError();
}

/** Documents keep the client details copied into them; the backend clears their `client_id`. */
export async function deleteClient(id: string): Promise<void> {
  await requireBackend().from("clients").delete().eq("id", id).throwOnError();
}
