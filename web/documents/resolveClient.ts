import type { Client } from "../data/clients";
import type { DocumentRecord } from "./model/documentRecord";

export interface ShareClient {
  name: string;
  phone?: string | null;
  email?: string | null;
  address?: string | null;
}

/** The document's client: by id, else by exact name, else one made of the name alone. */
export function resolveClient(document: DocumentRecord, clients: readonly Client[]): ShareClient {
  return (
    (document.client_id && clients.find((client) => client.id === document.client_id)) ||
    clients.find((client) => client.name === document.client_name) || {
      name: document.client_name ?? "",
    }
  );
}
