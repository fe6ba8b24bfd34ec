import { describe, expect, it } from "vitest";
import type { StoredDocument } from "../../documents/model/documentRecord";
import {
  clientFigures,
  documentCounts,
  documentsOfClient,
  filterClients,
  initials,
} from "./clientFigures";

const document = (fields: Partial<StoredDocument>): StoredDocument => ({
  id: String(Math.random()),
  type: "Invoice",
  ...fields,
});

describe("clients page figures", () => {
  it("matches documents by id or exact name, each once, in loaded order", () => {
    const client = { id: "c1", name: "Green Valley Farms" };
    const documents = [
      document({ id: "a", client_id: "c1", client_name: "Green Valley Farms" }),
      document({ id: "b", client_id: null, client_name: "Green Valley Farms" }),
      document({ id: "c", client_id: null, client_name: "green valley farms" }),
      document({ id: "d", client_id: "c1", client_name: "Old Name" }),
      document({ id: "e", client_id: "c2", client_name: "Mutare Hardware" }),
    ];
    expect(documentsOfClient(client, documents).map((entry) => entry.id)).toEqual(["a", "b", "d"]);
    // The counts agree, also for a client whose name another client's document carries.
    const countOf = documentCounts(documents);
    for (const other of [client, { id: "c2", name: "Old Name" }, { id: "c3", name: "" }]) {
      expect(countOf(other)).toBe(documentsOfClient(other, documents).length);
    }
  });

  it("counts invoices and quotes", () => {
    const figures = clientFigures(
      [
        document({ total: 100 }),
        document({ total: null }),
        document({ type: "Quote", total: 999 }),
        document({ type: "Receipt", total: 100 }),
      ],
      "USD",
    );
    expect(figures).toMatchObject({ documents: 4, invoices: 2, quotes: 1 });
  });

  // The business works in USD; an invoice stored without a code is in its currency.
  it.each<[string, Array<Partial<StoredDocument>>, Array<{ currency: string; amount: number }>]>([
    [
      "adds each currency's invoices on their own, the business's first",
      [
        { total: 100, currency_code: "ZWG" },
        { total: "50.25" },
        { total: 30, currency_code: "USD" },
        { total: 7, currency_code: "ZAR" },
        { type: "Quote", total: 999, currency_code: "EUR" },
      ],
      [
        { currency: "USD", amount: 80.25 },
        { currency: "ZAR", amount: 7 },
        { currency: "ZWG", amount: 100 },
      ],
    ],
    [
      "shows only the currency a client was invoiced in",
      [{ total: 40, currency_code: "ZWG" }],
      [{ currency: "ZWG", amount: 40 }],
    ],
    ["shows nothing earned in the business's currency", [], [{ currency: "USD", amount: 0 }]],
    [
      "takes credit notes off what their currency earned",
      [
        { total: 115 },
        { type: "Credit Note", total: 28.75, source_document_id: "i1" },
        { type: "Credit Note", total: 10, currency_code: "ZWG" },
      ],
      [
        { currency: "USD", amount: 86.25 },
        { currency: "ZWG", amount: -10 },
      ],
    ],
  ])("revenue %s", (_, fields, revenue) => {
    expect(clientFigures(fields.map(document), "USD").revenue).toEqual(revenue);
  });

  it("takes initials from the first two words and searches names ignoring case", () => {
    expect(initials("Green Valley Farms")).toBe("GV");
    expect(initials("mutare")).toBe("M");
    expect(initials("  two  spaces")).toBe("TS");
    const clients = [
      { id: "1", name: "Green Valley" },
      { id: "2", name: "Mutare Hardware" },
    ];
    expect(filterClients(clients, "VALL").map((client) => client.id)).toEqual(["1"]);
  });
});
