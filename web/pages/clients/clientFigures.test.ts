import { describe, expect, it } from "vitest";
import type { StoredDocument } from "../../documents/model/documentRecord";
import { clientFigures, documentsOfClient, filterClients, initials } from "./clientFigures";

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
  });

  it("adds the invoices' totals whatever their currency and counts invoices and quotes", () => {
    const figures = clientFigures([
      document({ total: 100, currency_symbol: "R" }),
      document({ total: "50.25" }),
      document({ total: null }),
      document({ type: "Quote", total: 999 }),
      document({ type: "Receipt", total: 100 }),
    ]);
    expect(figures).toEqual({ documents: 5, revenue: 150.25, invoices: 3, quotes: 1 });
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
