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
