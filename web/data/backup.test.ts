// Backup export and import through the real client against corvane-server.
import { describe, expect, it } from "vitest";
import { signInNewAccount, startLiveBackend, watchRequests } from "../testing/liveBackendForTests";
import { requireBackend } from "./backendClient";
import { type Backup, exportBackup, importBackup } from "./backup";
import { BACKUP_COLUMNS } from "./backupColumns";
import { getBusinessSettings, saveBusinessSettings } from "./businessSettings";
import { createClient, listClients } from "./clients";
import { createDocument, getDocument, listDocuments } from "./documents";
import { issueDocument, listDocumentHistory } from "./issuedDocuments";
import { getOwnershipColumns } from "./organisation";
import { listPayments } from "./payments";
import { signOut } from "./session";

startLiveBackend();

const UNKNOWN_CLIENT = "00000000-0000-4000-8000-000000000000";

/** An account with settings, two clients and three documents, exported and read back as a file. */
async function exportedAccount(): Promise<{ file: Backup; organisationId: string }> {
  await signInNewAccount();
  await saveBusinessSettings({ business_name: "Moyo Hardware", tax_rate: 15, doc_prefix: "MH" });
  const moyo = await createClient({ name: "Moyo Hardware", phone: "0771234567" });
  await createClient({ name: "Chipo Farms" });
  await createDocument({
    type: "Invoice",
    client_id: moyo.id,
    client_name: "Moyo Hardware",
    status: "sent",
    payment_status: "partial",
    amount_paid: 40,
    total: 100,
    transport_and_food: 12,
    items: [
      { name: "Tiles", price: 20, quantity: 2.5, unit: "m²", labour_rate: 3 },
      { name: "Grout", price: 10, quantity: 2, unit: "bag" },
    ],
  });
  await createDocument({ type: "Quote", client_id: moyo.id, client_name: "Farmer Dube" });
  await createDocument({ type: "Receipt", items: [{ name: "Deposit", price: 5 }] });
  const file = JSON.parse(JSON.stringify(await exportBackup(), null, 2)) as Backup;
  const organisationId = (await getOwnershipColumns()).organisation_id as string;
  return { file, organisationId };
}

async function rowCounts() {
  const backend = requireBackend();
  const count = async (table: "clients" | "documents" | "document_items") =>
    ((await backend.from(table).select("id").throwOnError()).data ?? []).length;
  return {
    clients: await count("clients"),
    documents: await count("documents"),
    items: await count("document_items"),
  };
}

describe("exportBackup", () => {
  it("writes the settings, clients and documents with items, oldest first", async () => {
    const { file } = await exportedAccount();
    expect(Object.keys(file)).toEqual([
      "format",
      "version",
      "exported_at",
      "settings",
      "clients",
      "documents",
    ]);
    expect(file).toMatchObject({ format: "corvane-backup", version: 1 });
    expect(file.exported_at).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(file.settings).toMatchObject({ business_name: "Moyo Hardware", tax_rate: 15 });
    expect(file.settings).toHaveProperty("id");
    expect(file.settings).toHaveProperty("user_id");
    expect(file.clients.map((client) => client.name)).toEqual(["Moyo Hardware", "Chipo Farms"]);
    expect(file.documents.map((document) => document.type)).toEqual([
      "Invoice",
      "Quote",
      "Receipt",
    ]);
    expect(file.documents.map((document) => document.items.length)).toEqual([2, 0, 1]);
    expect(file.documents[0]?.items[0]).toHaveProperty("document_id");
    // The invoice's amount paid was its first payment.
    expect(file.documents.map((document) => document.payments.map((p) => p.amount))).toEqual([
      [40],
      [],
      [],
    ]);
  });

  it("writes null settings for an account without them, and fails when nobody is signed in", async () => {
    await signInNewAccount();
    expect((await exportBackup()).settings).toBeNull();
    await signOut();
    await expect(exportBackup()).rejects.toThrow("Auth session missing!");
  });
});

describe("importBackup", () => {
  it("checks exactly the columns that the backend stores and exports", async () => {
    const { file } = await exportedAccount();
    const [document] = file.documents;
    const { items, payments, events, ...documentColumns } = document ?? {
      items: [],
      payments: [],
      events: [],
    };
    const exported = {
      business_settings: Object.keys(file.settings ?? {}),
      clients: Object.keys(file.clients[0] ?? {}),
      documents: Object.keys(documentColumns),
      document_items: Object.keys(items[0] ?? {}),
      payments: Object.keys(payments[0] ?? {}),
      document_events: Object.keys(events[0] ?? {}),
    };
    for (const [table, columns] of Object.entries(exported)) {
      expect(columns.sort(), table).toEqual(
        Object.keys(BACKUP_COLUMNS[table as keyof typeof BACKUP_COLUMNS]).sort(),
      );
    }
  });

  it("writes nothing when the backend refuses a row deep in the file", async () => {
    const { file } = await exportedAccount();
    const importer = await signInNewAccount();
    await saveBusinessSettings({ business_name: "Chipo Farms" });
    const last = file.documents.at(-1);
    if (!last) throw new Error("the export lost documents");
    // A date that passes for text here and only the backend knows is not a day.
    last.date = "2026-02-30";
    await expect(importBackup(file)).rejects.toThrow(/documents row 3/);
    expect(await rowCounts()).toEqual({ clients: 0, documents: 0, items: 0 });
    expect(await getBusinessSettings()).toMatchObject({
      business_name: "Chipo Farms",
      user_id: importer,
    });
  });

  it("adds the file's rows to another account under its own organisation, remapping client links", async () => {
    const { file, organisationId: exporterOrganisation } = await exportedAccount();
    // A link to a client outside the file, and quantities of 0 and none, as a file may hold them.
    const [invoice, quote, receipt] = file.documents;
    if (!invoice || !quote || !receipt) throw new Error("the export lost documents");
    quote.client_id = UNKNOWN_CLIENT;
    receipt.items.push({ name: "Zero", price: 1, quantity: 0 }, { name: "None", price: 1 });

    const importer = await signInNewAccount();
    const ownOrganisation = (await getOwnershipColumns()).organisation_id;
    expect(ownOrganisation).not.toBe(exporterOrganisation);

    expect(await importBackup(file)).toEqual({ clients: 2, documents: 3, items: 5 });

    const clients = await listClients();
    const moyo = clients.find((client) => client.name === "Moyo Hardware");
    expect(clients).toHaveLength(2);
    for (const row of [...clients, ...(await listDocuments())]) {
      expect(row.user_id).toBe(importer);
      expect(row.organisation_id).toBe(ownOrganisation);
    }
    expect(await getBusinessSettings()).toMatchObject({
      business_name: "Moyo Hardware",
      user_id: importer,
      organisation_id: ownOrganisation,
      tax_rate: 15,
      doc_prefix: "MH",
    });

    const imported = await listDocuments();
    const byType = (type: string) => imported.find((document) => document.type === type);
    const restoredInvoice = await getDocument(byType("Invoice")?.id as string);
    expect(restoredInvoice).toMatchObject({
      client_id: moyo?.id,
      document_number: invoice.document_number,
      status: "sent",
      payment_status: "partial",
      amount_paid: 40,
      total: 100,
      transport_and_food: 12,
    });
    // Its payment came along once: the listed payment, not a second one made from amount_paid.
    expect((await listPayments(restoredInvoice.id)).map((p) => [p.amount, p.date])).toEqual(
      invoice.payments.map((p) => [p.amount, p.date]),
    );
    expect(restoredInvoice.items).toMatchObject([
      { name: "Tiles", quantity: 2.5, unit: "m²", labour_rate: 3, sort_order: 0 },
      { name: "Grout", quantity: 2, unit: "bag", labour_rate: null, sort_order: 1 },
    ]);
    expect(byType("Quote")).toMatchObject({ client_id: null, client_name: "Farmer Dube" });
    const restoredReceipt = await getDocument(byType("Receipt")?.id as string);
    expect(restoredReceipt.items?.map((item) => [item.name, item.quantity])).toEqual([
      ["Deposit", 1],
      ["Zero", 1],
      ["None", 1],
    ]);

    expect(await importBackup(file)).toEqual({ clients: 2, documents: 3, items: 5 });
    expect(await rowCounts()).toEqual({ clients: 4, documents: 6, items: 10 });
  });

  it("gives each restored document the history it had, then the restore", async () => {
    await signInNewAccount();
    const draft = await createDocument({ type: "Invoice", items: [{ name: "Tiles", price: 20 }] });
    await issueDocument(draft.id);
    const recorded = await listDocumentHistory(draft.id);
    const file = JSON.parse(JSON.stringify(await exportBackup())) as Backup;

    const importer = await signInNewAccount();
    await importBackup(file);
    const [restored] = await listDocuments();
    const history = await listDocumentHistory(restored?.id as string);
    const told = (events: typeof history) =>
      events.map(({ action, field, old_value, new_value, actor_id, created_at }) => ({
        action,
        field,
        old_value,
        new_value,
        actor_id,
        created_at,
      }));
    expect(told(history.slice(0, -1))).toEqual(told(recorded));
    expect(history.at(-1)).toMatchObject({ action: "restored", actor_id: importer });
  });

  it("leaves the settings alone when the file has none, and ignores the version", async () => {
    await signInNewAccount();
    await saveBusinessSettings({ business_name: "Chipo Farms" });
    const counts = await importBackup({
      format: "corvane-backup",
      version: 2,
      settings: null,
      clients: [],
      documents: [{ type: "Quote", document_number: "Q-0009", total: "12.5" }],
    });
    expect(counts).toEqual({ clients: 0, documents: 1, items: 0 });
    expect((await getBusinessSettings())?.business_name).toBe("Chipo Farms");
    expect(await listDocuments()).toMatchObject([{ document_number: "Q-0009", total: 12.5 }]);
  });

  const valid = {
    format: "corvane-backup",
    version: 1,
    settings: null,
    clients: [],
    documents: [],
  };
  it.each([
    [null, /^This file is not a valid Corvane backup$/],
    [[], /^This file is not a valid Corvane backup$/],
    [{ ...valid, format: "other-backup" }, /^This file is not a valid Corvane backup$/],
    [{ ...valid, settings: "Moyo" }, /settings are not a record/],
    [{ ...valid, clients: undefined }, /clients are not a list of records/],
    [{ ...valid, clients: [{ name: "Moyo" }, 7] }, /clients are not a list of records/],
    [{ ...valid, documents: { type: "Quote" } }, /documents are not a list of records/],
    [
      { ...valid, clients: [{ name: "Moyo" }], documents: [{ type: "Quote" }, { items: "x" }] },
      /items of document 2 are not a list of records/,
    ],
    [
      {
        ...valid,
        clients: [
          ...["Moyo", "Chipo", "Dube", "Zulu", "Ncube"].map((name) => ({ name })),
          { name: "Evil", evil_column: 1 },
        ],
      },
      /: client 6 has a column "evil_column" that the clients table does not have$/,
    ],
    [
      { ...valid, documents: [{ type: "Quote" }, { type: "Invoice", client_name: { a: 1 } }] },
      /: document 2 holds a record in "client_name", which takes text$/,
    ],
    [
      { ...valid, documents: [{ type: "Quote", transport_and_food: "lots" }] },
      /: document 1 holds "lots" in "transport_and_food", which takes a number$/,
    ],
    [
      { ...valid, documents: [{ type: "Quote", items: [{ name: "Tiles" }, { unit: ["m"] }] }] },
      /: item 2 of document 1 holds a list in "unit", which takes text$/,
    ],
    [
      { ...valid, documents: [{ type: "Quote", items: [{ name: "Tiles", colour: "red" }] }] },
      /: item 1 of document 1 has a column "colour"/,
    ],
    [
      { ...valid, documents: [{ type: "Quote", events: [{ action: "created" }, "issued"] }] },
      /events of document 1 are not a list of records/,
    ],
    [
      { ...valid, documents: [{ type: "Quote", events: [{ action: "created", by: "Moyo" }] }] },
      /: event 1 of document 1 has a column "by" that the document_events table does not have$/,
    ],
    [
      { ...valid, settings: { business_name: "Moyo", logo: "moyo.png" } },
      /: the settings has a column "logo"/,
    ],
  ])("refuses %j before any request", async (file, message) => {
    await signInNewAccount();
    const watch = watchRequests();
    try {
      await expect(importBackup(file)).rejects.toThrow(message);
      expect(watch.urls).toEqual([]);
    } finally {
      watch.restore();
    }
    expect(await rowCounts()).toEqual({ clients: 0, documents: 0, items: 0 });
  });
});
