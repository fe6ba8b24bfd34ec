// The document repository and its operations through the real client against corvane-server.
import { afterEach, describe, expect, it } from "vitest";
import { todayIso } from "../documents/model/dates";
import type { DocumentRecord } from "../documents/model/documentRecord";
import { signInNewAccount, startLiveBackend, watchRequests } from "../testing/liveBackendForTests";
import { requireBackend } from "./backendClient";
import { saveBusinessSettings } from "./businessSettings";
import { createClient } from "./clients";
import { getDashboard, RECENT_COUNT } from "./dashboardStats";
import { convertQuoteToInvoice, duplicateDocument, markInvoicePaid } from "./documentActions";
import {
  countDocuments,
  createDocument,
  deleteDocument,
  getDocument,
  listDocuments,
  updateDocument,
} from "./documents";
import { addPayment, listPayments, removePayment } from "./payments";
import { getReportFigures } from "./reportFigures";
import { uploadDocumentPdf } from "./uploadDocumentPdf";

const live = startLiveBackend();
let restoreFetch = () => {};
afterEach(() => restoreFetch());

const lines = [
  { name: "Cement 50kg", price: "12.5", quantity: "2.5", unit: "bag", labour_rate: "1.5" },
  { name: "River sand", price: "", quantity: "0" },
  { name: "Delivery", price: 30, quantity: "abc", unit: null },
  { name: "Bricks", price: "0.4", quantity: "", ignored: "not a column" },
];

async function storedItems(documentId: string) {
  const { data } = await requireBackend()
    .from("document_items")
    .select("*")
    .eq("document_id", documentId)
    .throwOnError();
  return data as Array<Record<string, unknown>>;
}

describe("document repository", () => {
  it("creates a numbered document from the listed columns and reads it back with its items in order", async () => {
    const userId = await signInNewAccount();
    const record = {
      id: "not-an-id",
      user_id: "someone-else",
      created_at: "2020-01-01T00:00:00Z",
      extra: "not a column",
      type: "Invoice",
      client_name: "Moyo Hardware",
      date: "2025-03-05",
      total: "207",
      tax_rate: "15",
      discount_percent: "",
      transport_and_food: "12",
      currency_symbol: "US$",
      items: lines,
    } as DocumentRecord;
    const stored = await createDocument(record);

    expect(stored.id).not.toBe("not-an-id");
    expect(stored).toMatchObject({
      user_id: userId,
      type: "Invoice",
      client_name: "Moyo Hardware",
      total: 207,
      tax_rate: 15,
      discount_percent: null,
      discount_amount: null,
      amount_paid: null,
      transport_and_food: 12,
      currency_symbol: "US$",
    });
    expect(stored.organisation_id).toBeTruthy();
    expect(stored.document_number).toMatch(/^INV-\d{4,}$/);
    expect(stored.created_at).not.toBe("2020-01-01T00:00:00Z");
    expect(stored).not.toHaveProperty("items");

    const read = await getDocument(stored.id);
    expect(
      read.items?.map(({ name, price, quantity, unit, labour_rate, sort_order }) => ({
        name,
        price,
        quantity,
        unit,
        labour_rate,
        sort_order,
      })),
    ).toEqual([
      {
        name: "Cement 50kg",
        price: 12.5,
        quantity: 2.5,
        unit: "bag",
        labour_rate: 1.5,
        sort_order: 0,
      },
      { name: "River sand", price: 0, quantity: 1, unit: null, labour_rate: null, sort_order: 1 },
      { name: "Delivery", price: 30, quantity: 1, unit: null, labour_rate: null, sort_order: 2 },
      { name: "Bricks", price: 0.4, quantity: 1, unit: null, labour_rate: null, sort_order: 3 },
    ]);
    await expect(getDocument("00000000-0000-4000-8000-000000000000")).rejects.toMatchObject({
      code: "PGRST116",
    });
  });

  it("lists newest first, by type, without items, and only the columns asked for", async () => {
    await signInNewAccount();
    const quote = await createDocument({ type: "Quote", client_name: "A", items: lines });
    const receipt = await createDocument({ type: "Receipt", client_name: "B" });
    const all = await listDocuments();
    expect(all.map((row) => row.id)).toEqual([receipt.id, quote.id]);
    expect(all.some((row) => "items" in row)).toBe(false);
    expect((await listDocuments("Quote")).map((row) => row.id)).toEqual([quote.id]);
    expect(await listDocuments("Delivery Note")).toEqual([]);
    expect(await listDocuments("Quote", ["id", "client_name"])).toEqual([
      { id: quote.id, client_name: "A" },
    ]);
  });

  it("counts the documents of each type, none as zero", async () => {
    await signInNewAccount();
    for (const type of ["Quote", "Quote", "Invoice"])
      await createDocument({ type, client_name: "A" });
    expect(await countDocuments(["Quote", "Invoice", "Receipt"])).toEqual({
      Quote: 2,
      Invoice: 1,
      Receipt: 0,
    });
  });

  it("numbers with the settings' prefix, and keeps a number the record brings, even empty", async () => {
    await signInNewAccount();
    await saveBusinessSettings({ business_name: "Moyo", doc_prefix: "QQ" });
    const first = await createDocument({ type: "Quote", client_name: "A" });
    const second = await createDocument({ type: "Quote", client_name: "B" });
    expect([first.document_number, second.document_number]).toEqual(["QQ-0001", "QQ-0002"]);
    const kept = await createDocument({ type: "Quote", document_number: "OLD-7" });
    const empty = await createDocument({ type: "Quote", document_number: "" });
    expect([kept.document_number, empty.document_number]).toEqual(["OLD-7", ""]);
  });

  it("updates the columns, replacing the items only when the record carries them", async () => {
    await signInNewAccount();
    const stored = await createDocument({
      type: "Quote",
      client_name: "Old name",
      total: 100,
      tax_rate: 15,
      items: lines,
    });

    // Amounts the record does not carry stay as stored.
    await updateDocument(stored.id, { client_name: "New name", subject: "Roof" });
    let read = await getDocument(stored.id);
    expect(read).toMatchObject({
      client_name: "New name",
      subject: "Roof",
      total: 100,
      tax_rate: 15,
    });
    expect(read.document_number).toBe(stored.document_number);
    expect(read.items?.map((item) => item.name)).toEqual(lines.map((line) => line.name));

    await updateDocument(stored.id, {
      total: "25",
      items: [{ name: "Only line", price: "25", quantity: "0" }],
    });
    read = await getDocument(stored.id);
    expect(read.total).toBe(25);
    expect(read.items).toMatchObject([
      { name: "Only line", price: 25, quantity: 1, sort_order: 0 },
    ]);

    await updateDocument(stored.id, { items: [] });
    expect((await getDocument(stored.id)).items).toEqual([]);
  });

  it("deletes the document and its items", async () => {
    await signInNewAccount();
    const stored = await createDocument({ type: "Invoice", items: lines });
    await deleteDocument(stored.id);
    await expect(getDocument(stored.id)).rejects.toMatchObject({ code: "PGRST116" });
    expect(await storedItems(stored.id)).toEqual([]);
  });
});

describe("saving", () => {
  // A save is one call that writes the document and its lines together; none of its rows is
  // written by a request of its own, which a failure between requests could leave half done.
  const writes = (urls: string[]) =>
    urls
      .filter((url) => /\/rest\/v1\/(documents|document_items|rpc\/save_document)\b/.test(url))
      .map((url) => url.split("/rest/v1/")[1]?.split("?")[0]);

  it("creates and updates a document with its lines in one call, numbered by the backend", async () => {
    await signInNewAccount();
    const watch = watchRequests();
    restoreFetch = watch.restore;
    const stored = await createDocument({ type: "Delivery Note", items: lines });
    await updateDocument(stored.id, { subject: "Roof", items: lines.slice(1) });
    expect(writes(watch.urls)).toEqual(["rpc/save_document", "rpc/save_document"]);
    expect(stored.document_number).toBe("DN-0001");
    expect((await getDocument(stored.id)).items).toHaveLength(lines.length - 1);
  });

  it("uses the user's sequence and no organisation where the backend has no organisation tables", async () => {
    await signInNewAccount();
    const watch = watchRequests({
      path: "/rest/v1/organisation_members",
      status: 404,
      body: { code: "42P01", message: 'relation "organisation_members" does not exist' },
    });
    restoreFetch = watch.restore;
    const stored = await createDocument({ type: "Invoice" });
    expect(stored.organisation_id).toBeNull();
    expect(stored.document_number).toBe("INV-0001");
    expect(watch.urls.some((url) => url.includes("ensure_organisation"))).toBe(false);
  });
});

describe("document actions", () => {
  const itemSummary = (document: DocumentRecord) =>
    document.items?.map(({ name, price, quantity, unit }) => ({ name, price, quantity, unit }));

  it("duplicates with a new number, today's date, no due date and a copied subject", async () => {
    await signInNewAccount();
    const source = await createDocument({
      type: "Invoice",
      client_name: "Moyo Hardware",
      date: "2025-01-01",
      due_date: "2025-01-31",
      subject: "Roofing",
      status: "sent",
      payment_status: "partial",
      amount_paid: 40,
      total: 100,
      currency_code: "USD",
      items: lines,
    });
    const copy = await duplicateDocument(source.id);
    expect(copy.id).not.toBe(source.id);
    expect(copy.document_number).not.toBe(source.document_number);
    expect(copy.document_number).toMatch(/^INV-\d{4,}$/);
    expect(copy).toMatchObject({
      type: "Invoice",
      client_name: "Moyo Hardware",
      date: todayIso(),
      due_date: null,
      subject: "Copy of Roofing",
      status: "draft",
      payment_status: null,
      total: 100,
      currency_code: "USD",
    });
    expect(itemSummary(await getDocument(copy.id))).toEqual(
      itemSummary(await getDocument(source.id)),
    );

    const untitled = await createDocument({ type: "Quote", subject: "" });
    expect((await duplicateDocument(untitled.id)).subject).toBeNull();
  });

  it("converts a quotation into a new unpaid invoice each time and marks the quotation invoiced", async () => {
    await signInNewAccount();
    const quote = await createDocument({
      type: "Quote",
      date: "2025-01-01",
      due_date: "2025-02-01",
      subject: "Borehole",
      total: 207,
      discount_percent: 10,
      tax_rate: 15,
      items: lines,
    });
    const first = await convertQuoteToInvoice(quote.id);
    const second = await convertQuoteToInvoice(quote.id);
    for (const invoice of [first, second]) {
      expect(invoice).toMatchObject({
        type: "Invoice",
        status: "draft",
        payment_status: "unpaid",
        date: todayIso(),
        due_date: null,
        subject: "Borehole",
        total: 207,
        discount_percent: 10,
        tax_rate: 15,
        source_document_id: quote.id,
      });
      expect(invoice.document_number).toMatch(/^INV-\d{4,}$/);
      expect(itemSummary(await getDocument(invoice.id))).toEqual(
        itemSummary(await getDocument(quote.id)),
      );
    }
    expect(first.document_number).not.toBe(second.document_number);
    expect((await getDocument(quote.id)).status).toBe("invoiced");

    await expect(convertQuoteToInvoice(first.id)).rejects.toThrow(
      /^Only quotations can be converted to invoices$/,
    );
  });

  it("marks an invoice paid in full and issues its receipt", async () => {
    await signInNewAccount();
    const invoice = await createDocument({
      type: "Invoice",
      date: "2025-01-01",
      due_date: "2025-01-31",
      total: 150,
      amount_paid: 40,
      payment_status: "partial",
      payment_method: "Mobile Money",
      items: lines,
    });
    const receipt = await markInvoicePaid(invoice.id);
    expect(receipt).toMatchObject({
      type: "Receipt",
      status: "paid",
      payment_status: "paid",
      date: todayIso(),
      due_date: null,
      subject: `Payment received for ${invoice.document_number}`,
      amount_paid: 150,
      payment_method: "Mobile Money",
      total: 150,
      source_document_id: invoice.id,
    });
    expect(receipt.document_number).toMatch(/^REC-\d{4,}$/);
    // A copy of the receipt is a receipt of its own, not a second one of the invoice.
    expect((await duplicateDocument(receipt.id)).source_document_id).toBeNull();
    expect(itemSummary(await getDocument(receipt.id))).toHaveLength(lines.length);
    expect(await getDocument(invoice.id)).toMatchObject({
      status: "paid",
      payment_status: "paid",
      amount_paid: 150,
    });
    // The 40 written with the invoice was its first payment; marking it paid pays the rest.
    expect((await listPayments(invoice.id)).map((p) => [p.amount, p.method])).toEqual([
      [40, "Mobile Money"],
      [110, "Mobile Money"],
    ]);

    const unnumbered = await createDocument({ type: "Invoice", document_number: "", total: 10 });
    expect((await markInvoicePaid(unnumbered.id)).subject).toBe("Payment received for invoice");

    const quote = await createDocument({ type: "Quote" });
    await expect(markInvoicePaid(quote.id)).rejects.toThrow(/^Only invoices can be marked paid$/);
  });

  it("records payments that keep the invoice's amount paid and state, and removes them", async () => {
    await signInNewAccount();
    const invoice = await createDocument({ type: "Invoice", total: 100, status: "sent" });
    const payment = (date: string, amount: number, method: string, reference: string | null) =>
      addPayment(invoice.id, { date, amount, method, reference });
    expect(await payment("2026-03-02", 40.5, "Cash", null)).toMatchObject({
      amount_paid: 40.5,
      payment_status: "partial",
      status: "sent",
    });
    expect(await payment("2026-03-09", 59.5, "Bank Transfer", "TX-9")).toMatchObject({
      amount_paid: 100,
      payment_status: "paid",
      status: "paid",
      payment_method: "Bank Transfer",
    });
    const payments = await listPayments(invoice.id);
    expect(payments.map((p) => [p.date, p.amount, p.method, p.reference])).toEqual([
      ["2026-03-02", 40.5, "Cash", null],
      ["2026-03-09", 59.5, "Bank Transfer", "TX-9"],
    ]);
    const [first] = payments;
    if (!first) throw new Error("no payment was stored");
    expect(await removePayment(first)).toMatchObject({
      amount_paid: 59.5,
      payment_status: "partial",
      status: "sent",
    });
    expect(await getDocument(invoice.id)).toMatchObject({
      amount_paid: 59.5,
      payment_status: "partial",
      status: "sent",
    });
  });

  it("counts the dashboard figures from stored totals and payment states", async () => {
    await signInNewAccount();
    await createClient({ name: "Moyo Hardware" });
    await createClient({ name: "Chipo Farms" });
    await Promise.all([
      createDocument({ type: "Quote", total: 500 }),
      createDocument({ type: "Quote", total: 20 }),
      createDocument({ type: "Invoice", total: 100, amount_paid: 40, payment_status: "partial" }),
      createDocument({ type: "Invoice", total: 50, payment_status: "paid" }),
      createDocument({ type: "Invoice", total: 30, status: "overdue" }),
      createDocument({ type: "Invoice", total: 7, status: "draft", due_date: "2020-01-01" }),
      createDocument({ type: "Receipt", total: 50, payment_status: "paid" }),
    ]);
    expect((await getDashboard()).stats).toEqual({
      totalQuotes: 2,
      totalInvoices: 4,
      totalClients: 2,
      overdue: 1,
      // Balances: 60 of the part-paid invoice, 30 and 7; only the last is past due.
      money: [{ currency: "USD", revenue: 187, outstanding: 97 }],
    });
  });

  it("lists the newest documents by number and client beside the figures of every one", async () => {
    await signInNewAccount();
    const created = [];
    for (let index = 0; index < RECENT_COUNT + 1; index++) {
      created.push(
        await createDocument({ type: "Quote", client_name: `Client ${index}`, total: 1 }),
      );
    }
    const { documentCount, recent } = await getDashboard();
    expect(documentCount).toBe(RECENT_COUNT + 1);
    expect(
      recent.map(({ document_number, client_name }) => [document_number, client_name]),
    ).toEqual(
      created
        .slice(1)
        .reverse()
        .map(({ document_number, client_name }) => [document_number, client_name]),
    );
  });

  it("gives the dashboard its documents counted in groups, newest first", async () => {
    await signInNewAccount();
    // A status is charted where it first occurs among all documents, newest first.
    await createDocument({ type: "Invoice", status: "sent", total: 10 });
    await createDocument({ type: "Quote", status: "draft", total: 20 });
    await createDocument({ type: "Invoice", status: "paid", total: 30 });
    await createDocument({ type: "Quote", status: "accepted", total: 40 });
    const { documents } = await getDashboard();
    expect(documents.map(({ type, status }) => `${type} ${status}`)).toEqual([
      "Quote accepted",
      "Invoice paid",
      "Quote draft",
      "Invoice sent",
    ]);
  });

  it("has the reports' figures worked out by the backend, the business's currency first", async () => {
    await signInNewAccount();
    const invoice = await createDocument({
      type: "Invoice",
      date: "2025-04-01",
      total: 115,
      tax_rate: 15,
      currency_code: "ZWG",
    });
    await addPayment(invoice.id, { date: "2025-04-02", amount: 40, method: null, reference: null });
    await createDocument({ type: "Quote", date: "2025-04-01", total: 50, currency_code: "ZAR" });
    await createDocument({ type: "Invoice", date: "2025-03-31", total: 10, currency_code: "EUR" });
    const report = await getReportFigures(
      { start: "2025-04-01", end: "2025-05-01", today: "2025-04-20" },
      "ZWG",
    );
    expect(
      report.map(({ currency, figures }) => [
        currency,
        figures.invoiced,
        figures.collected,
        Number(figures.vat.toFixed(2)),
        figures.outstanding,
        figures.quoteCount,
      ]),
    ).toEqual([
      ["ZWG", 115, 40, 15, 75, 0],
      ["EUR", 0, 0, 0, 10, 0],
      ["ZAR", 0, 0, 0, 0, 1],
    ]);
  });
});

describe("uploadDocumentPdf", () => {
  it("stores the PDF under the user's folder with a random tag and a safe name, at a public link", async () => {
    const userId = await signInNewAccount();
    const bytes = new TextEncoder().encode("%PDF-1.4\n% Corvane test\n%%EOF\n");
    const link = await uploadDocumentPdf(bytes, "Quote 1/2 (final).pdf");
    const prefix = `${live.server.url}/storage/v1/object/public/document-pdfs/${userId}/`;
    expect(link.startsWith(prefix)).toBe(true);
    expect(link.slice(prefix.length)).toMatch(/^[0-9a-z]{8}-Quote_1_2__final_\.pdf$/);

    const response = await fetch(link);
    expect(response.status).toBe(200);
    expect(response.headers.get("content-type")).toContain("application/pdf");
    expect(new Uint8Array(await response.arrayBuffer())).toEqual(bytes);

    const again = await uploadDocumentPdf(bytes);
    expect(again).toMatch(/\/[0-9a-z]{8}-document\.pdf$/);
    expect(again.slice(prefix.length, prefix.length + 8)).not.toBe(
      link.slice(prefix.length, prefix.length + 8),
    );
  });
});
