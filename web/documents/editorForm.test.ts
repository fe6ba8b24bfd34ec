import { describe, expect, it } from "vitest";
import type { Product } from "../data/products";
import {
  applyProduct,
  buildDocumentRecord,
  creditNoteForm,
  formFromDocument,
  logoProblem,
  newEditorForm,
  newLine,
  productSuggestions,
  saveFailureNotice,
  saveProblem,
} from "./editorForm";

const NOW = new Date("2025-03-05T23:30:00Z");
const line = (patch: Partial<ReturnType<typeof newLine>>) => ({ ...newLine(), ...patch });

describe("buildDocumentRecord", () => {
  it("reads the typed fields into the record that is saved and previewed", () => {
    const form = {
      ...newEditorForm("Invoice", NOW),
      clientName: "Acme Ltd",
      lines: [
        line({ name: "Cement", price: "10", quantity: "2.5", unit: "", labour_rate: "0" }),
        line({ name: "Sand", price: "", quantity: "0", unit: "m³", labour_rate: "4" }),
      ],
      discountMode: "percent" as const,
      discountValue: "10",
      taxRate: "15",
      transportAndFood: "0",
      notes: "",
    };
    const record = buildDocumentRecord(form, { currency_code: "ZAR", currency_symbol: "R" });
    expect(record).toMatchObject({
      type: "Invoice",
      client_id: null,
      date: "2025-03-05",
      due_date: null,
      subject: null,
      items: [
        { name: "Cement", price: 10, quantity: 2.5, unit: null, labour_rate: null },
        { name: "Sand", price: 0, quantity: 1, unit: "m³", labour_rate: 4 },
      ],
      discount_percent: 10,
      discount_amount: null,
      tax_rate: 15,
      total: 25.875,
      currency_code: "ZAR",
      currency_symbol: "R",
      transport_and_food: null,
      notes: null,
      status: "draft",
    });
    expect(record.items?.[0]).not.toHaveProperty("key");
    // Only a receipt writes the payment fields, so an edited invoice keeps what is stored.
    expect(record).not.toHaveProperty("payment_status");
    expect(record).not.toHaveProperty("amount_paid");
    expect(buildDocumentRecord(newEditorForm(null, NOW), null)).toMatchObject({
      currency_code: "USD",
      currency_symbol: "$",
    });
  });

  it.each([
    ["", { amount_paid: null, payment_status: "partial" }],
    ["99.996", { amount_paid: 99.996, payment_status: "paid" }],
  ])("writes a receipt paid with %j as paid by the receipt rule", (amountPaid, expected) => {
    const form = {
      ...newEditorForm("Receipt", NOW),
      lines: [line({ name: "Gate", price: "100" })],
      amountPaid,
      paymentMethod: "Card",
    };
    expect(buildDocumentRecord(form, null)).toMatchObject({
      ...expected,
      status: "paid",
      payment_method: "Card",
      total: 100,
    });
  });

  it("keeps what a loaded line carried and fields the design hides", () => {
    const form = formFromDocument(
      {
        id: "d1",
        type: "Quote",
        client_name: "Acme",
        discount_amount: 5,
        tin_number: "TIN-9",
        transport_and_food: 40,
        items: [
          { id: "i1", document_id: "d1", name: "Blind", price: 20, quantity: 2, sort_order: 0 },
        ],
      },
      NOW,
    );
    expect(form).toMatchObject({ discountMode: "fixed", discountValue: "5", date: "2025-03-05" });
    expect(buildDocumentRecord(form, null)).toMatchObject({
      discount_amount: 5,
      discount_percent: null,
      tin_number: "TIN-9",
      transport_and_food: 40,
      total: 35,
      items: [{ id: "i1", document_id: "d1", name: "Blind", price: 20, quantity: 2 }],
    });
  });

  it("credits an invoice with its lines, to be cut down, and names it on every save", () => {
    const invoice = {
      id: "inv-1",
      type: "Invoice",
      document_number: "INV-0003",
      date: "2025-01-10",
      due_date: "2025-02-10",
      status: "issued",
      issued_at: "2025-01-10T09:00:00Z",
      client_name: "Acme",
      tax_rate: 15,
      amount_paid: 20,
      notes: "Thanks",
      items: [{ id: "i1", document_id: "inv-1", name: "Blind", price: 20, quantity: 2 }],
    };
    const form = creditNoteForm(invoice, NOW);
    const cutDown = { ...form, lines: form.lines.map((entry) => ({ ...entry, quantity: "1" })) };
    const record = buildDocumentRecord(cutDown, null);
    expect(record).toMatchObject({
      type: "Credit Note",
      status: "draft",
      client_name: "Acme",
      date: "2025-03-05",
      due_date: null,
      notes: null,
      source_document_id: "inv-1",
      credited: { document_number: "INV-0003", date: "2025-01-10" },
      total: 23,
      items: [{ name: "Blind", price: 20, quantity: 1 }],
    });
    expect(record).not.toHaveProperty("issued_at");
    // Opened again, the stored note still credits the same invoice.
    const stored = { ...record, id: "cn-1", type: "Credit Note" };
    expect(buildDocumentRecord(formFromDocument(stored, NOW), null).source_document_id).toBe(
      "inv-1",
    );
    // Only a credit note names a source when saved: an invoice made from a quote keeps its own.
    const converted = { ...invoice, source_document_id: "quote-1" };
    expect(buildDocumentRecord(formFromDocument(converted, NOW), null)).not.toHaveProperty(
      "source_document_id",
    );
  });

  it("gives every new line its own row key", () => {
    expect(newLine(1000).key).not.toBe(newLine(1000).key);
  });
});

describe("saveFailureNotice", () => {
  const credit = {
    ...newEditorForm("Credit Note", NOW),
    credited: { document_number: "INV-0003", date: "2025-01-10" },
  };
  const tooMuch = "The document: A credit note may credit at most what is left of its invoice";
  it.each([
    [
      credit,
      tooMuch,
      "This credit note is more than is left to credit on INV-0003: lower its quantities or prices",
    ],
    [
      { ...credit, credited: null },
      tooMuch,
      "This credit note is more than is left to credit on the invoice: lower its quantities or prices",
    ],
    [credit, "Network down", "Failed to save: Network down"],
    [newEditorForm("Invoice", NOW), tooMuch, `Failed to save: ${tooMuch}`],
  ])("for %#", (form, message, notice) => {
    expect(saveFailureNotice(form, message)).toBe(notice);
  });
});

describe("checks and suggestions", () => {
  it.each([
    [{ clientName: "  " }, "Client name is required"],
    [{ clientName: "Acme", lines: [line({ name: " " })] }, "All items need a description"],
    [{ clientName: "Acme", lines: [] }, null],
    [
      { clientName: "Acme", type: "Credit Note" },
      "A credit note is made from an issued invoice: open the invoice and choose Credit",
    ],
    [{ clientName: "Acme", type: "Credit Note", sourceDocumentId: "inv-1", lines: [] }, null],
  ])("refuses %j with %j", (patch, problem) => {
    expect(saveProblem({ ...newEditorForm("Quote", NOW), ...patch })).toBe(problem);
  });

  it.each([
    [{ type: "image/png", size: 1048576 }, null],
    [{ type: "image/jpeg", size: 1048577 }, "Logo must be 1MB or smaller"],
    [{ type: "image/gif", size: 10 }, "Logo must be a PNG or JPG image"],
  ])("takes a logo %j as %j", (file, problem) => {
    expect(logoProblem(file)).toBe(problem);
  });

  const products = ["Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta"].map(
    (name, index) =>
      ({ id: name, name, price: index, sku: index === 6 ? "SKU-X" : null, unit: null }) as Product,
  );

  it.each([
    ["", "Alpha Beta Gamma Delta Epsilon Zeta"],
    ["  ", "Alpha Beta Gamma Delta Epsilon Zeta"],
    ["ETA ", "Beta Zeta Eta"],
    ["sku-x", "Eta"],
  ])("offers for %j: %s", (description, expected) => {
    expect(
      productSuggestions(products, description)
        .map((product) => product.name)
        .join(" "),
    ).toBe(expected);
  });

  it("takes a product's name, price and unit, else the line's own unit", () => {
    const picked = applyProduct(line({ quantity: "3", unit: "bag", labour_rate: "2" }), {
      name: "Cement",
      price: 12.5,
      unit: null,
    } as Product);
    expect(picked).toMatchObject({
      name: "Cement",
      price: "12.5",
      unit: "bag",
      quantity: "3",
      labour_rate: "2",
    });
  });
});
