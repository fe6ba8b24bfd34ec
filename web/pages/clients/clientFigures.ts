import type { Client } from "../../data/clients";
import { byCurrency, type CurrencyGroup } from "../../documents/model/currencies";
import type { StoredDocument } from "../../documents/model/documentRecord";
import { revenueOf } from "../../documents/model/revenue";

/** The first characters of the first two words, in capitals: "Green Valley Farms" gives "GV". */
export function initials(name: string): string {
  return name
    .split(" ")
    .filter((word) => word !== "")
    .slice(0, 2)
    .map((word) => (word[0] as string).toUpperCase())
    .join("");
}

export function filterClients<Row extends Pick<Client, "name">>(
  clients: readonly Row[],
  search: string,
): Row[] {
  const needle = search.toLowerCase();
  return clients.filter((client) => client.name.toLowerCase().includes(needle));
}

/** Documents linked by id or carrying exactly the client's name, each once, in loaded order. */
export function documentsOfClient<T extends Pick<StoredDocument, "client_id" | "client_name">>(
  client: Pick<Client, "id" | "name">,
  documents: readonly T[],
): T[] {
  return documents.filter(
    (document) => document.client_id === client.id || document.client_name === client.name,
  );
}

/**
 * How many documents each client has, as `documentsOfClient` would count them, from one pass over
 * the documents: the list asks it once per client on every redraw.
 */
export function documentCounts(
  documents: readonly Pick<StoredDocument, "client_id" | "client_name">[],
): (client: Pick<Client, "id" | "name">) => number {
  const byId = new Map<string, number>();
  const byName = new Map<string, number>();
  // Documents carrying both a client's id and its name, which must count once.
  const byBoth = new Map<string, number>();
  const add = (counts: Map<string, number>, key: string) =>
    counts.set(key, (counts.get(key) ?? 0) + 1);
  for (const { client_id, client_name } of documents) {
    if (client_id != null) add(byId, client_id);
    if (client_name != null) add(byName, client_name);
    if (client_id != null && client_name != null) add(byBoth, `${client_id}\n${client_name}`);
  }
  return ({ id, name }) =>
    (byId.get(id) ?? 0) + (byName.get(name) ?? 0) - (byBoth.get(`${id}\n${name}`) ?? 0);
}

/**
 * The currencies a client's `documents` are in, each with its documents, the business's own
 * first; only the business's own when there are none. A client who deals only in another
 * currency has nothing in the business's own to show.
 */
export function currenciesInUse<T extends { currency_code?: string | null }>(
  documents: readonly T[],
  businessCurrency: string | null | undefined,
): CurrencyGroup<T>[] {
  const groups = byCurrency(documents, businessCurrency);
  const inUse = groups.filter((group) => group.documents.length > 0);
  return inUse.length > 0 ? inUse : groups;
}

export interface ClientFigures {
  documents: number;
  /**
   * The invoices' totals less their credit notes, per currency the client was invoiced in, the
   * business's own first.
   */
  revenue: Array<{ currency: string; amount: number }>;
  invoices: number;
  quotes: number;
}

export function clientFigures(
  documents: readonly Pick<StoredDocument, "type" | "total" | "currency_code">[],
  businessCurrency: string | null | undefined,
): ClientFigures {
  const invoices = documents.filter((document) => document.type === "Invoice");
  const earning = documents.filter(
    (document) => document.type === "Invoice" || document.type === "Credit Note",
  );
  return {
    documents: documents.length,
    revenue: currenciesInUse(earning, businessCurrency).map(({ currency, documents: members }) => ({
      currency,
      amount: members.reduce((sum, document) => sum + revenueOf(document), 0),
    })),
    invoices: invoices.length,
    quotes: documents.filter((document) => document.type === "Quote").length,
  };
}
