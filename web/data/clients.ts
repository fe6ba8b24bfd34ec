import { requireBackend } from "./backendClient";
import { sortByName } from "./byName";
import { getOwnershipColumns } from "./organisation";
import type { Tables, TablesInsert } from "./schema";

export type Client = Tables<"clients">;

/** What the clients page writes of a client; the backend sets its owner, id and times. */
export type ClientFields = Pick<TablesInsert<"clients">, "name" | "email" | "phone" | "address">;

export async function listClients(): Promise<Client[]> {
  const { data } = await requireBackend().from("clients").select("*").throwOnError();
  return sortByName(data);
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
  return data;
}

export async function updateClient(id: string, fields: Partial<ClientFields>): Promise<void> {
  await requireBackend().from("clients").update(fields).eq("id", id).throwOnError();
}

/** Documents keep the client details copied into them; the backend clears their `client_id`. */
export async function deleteClient(id: string): Promise<void> {
  await requireBackend().from("clients").delete().eq("id", id).throwOnError();
}
