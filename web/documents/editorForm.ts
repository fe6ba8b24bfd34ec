import type { BusinessSettings } from "../data/businessSettings";
import type { Client } from "../data/clients";
import type { Product } from "../data/products";
import { DEFAULT_CURRENCY } from "./model/currencies";
import { todayIso } from "./model/dates";
import type {
  CreditedInvoice,
  DocumentRecord,
  LineItem,
  StoredDocument,
} from "./model/documentRecord";
import { documentTypeInfo } from "./model/documentTypes";
import { DEFAULT_PAYMENT_METHOD, receiptPayment } from "./model/payments";
import {
  computeTotals,
  type DiscountMode,
  loadDiscount,
  readFormNumber,
  readPrice,
  readQuantity,
  storeDiscountAndTax,
} from "./model/totals";

/** One line of the form: every field as typed, plus a row key that is never saved. */
export interface FormLine {
  key: string;
  name: string;
  price: string;
  quantity: string;
  unit: string;
  labour_rate: string;
  /** Whatever else a loaded line carried, kept as it was. */
  rest: Omit<LineItem, "name" | "price" | "quantity" | "unit" | "labour_rate">;
}

export interface EditorForm {
  type: string;
  clientId: string;
  clientName: string;
  clientAddress: string;
  date: string;
  dueDate: string;
  subject: string;
  lines: FormLine[];
  taxRate: string;
  discountMode: DiscountMode;
  discountValue: string;
  amountPaid: string;
  paymentMethod: string;
  tinNumber: string;
  salesPerson: string;
  clientPhone: string;
  clientTaxNumber: string;
  transportAndFood: string;
  notes: string;
  /** The invoice a credit note credits; empty for every other document. */
  sourceDocumentId: string;
  credited: CreditedInvoice | null;
}

const asText = (value: unknown) => (value === null || value === undefined ? "" : String(value));

let lastLineKey = 0;

/** A new empty line; its key is the time in milliseconds, moved on when two come in one. */
export function newLine(now: number = Date.now()): FormLine {
  lastLineKey = Math.max(now, lastLineKey + 1);
  return {
    key: String(lastLineKey),
    name: "",
    price: "",
    quantity: "1",
    unit: "",
    labour_rate: "",
    rest: {},
  };
}

function loadedLine(item: LineItem): FormLine {
  const { name, price, quantity, unit, labour_rate, ...rest } = item;
  return {
    key: String(Date.now() + Math.random()),
    name: asText(name),
    price: asText(price),
    quantity: asText(quantity),
    unit: asText(unit),
    labour_rate: asText(labour_rate),
    rest,
  };
}

/** The form for a new document of the given type ("Quote" when none). */
export function newEditorForm(type: string | null | undefined, now: Date = new Date()): EditorForm {
  return {
    type: documentTypeInfo(type).type,
    clientId: "",
    clientName: "",
    clientAddress: "",
    date: todayIso(now),
    dueDate: "",
    subject: "",
    lines: [newLine(now.getTime())],
    taxRate: "",
    discountMode: "none",
    discountValue: "",
    amountPaid: "",
    paymentMethod: DEFAULT_PAYMENT_METHOD,
    tinNumber: "",
    salesPerson: "",
    clientPhone: "",
    clientTaxNumber: "",
    transportAndFood: "",
    notes: "",
    sourceDocumentId: "",
    credited: null,
  };
}

/** Every field filled from a stored document. */
export function formFromDocument(document: StoredDocument, now: Date = new Date()): EditorForm {
  const discount = loadDiscount(document);
  const items = document.items ?? [];
  return {
    type: documentTypeInfo(document.type).type,
    clientId: asText(document.client_id),
    clientName: asText(document.client_name),
    clientAddress: asText(document.client_address),
    date: document.date || todayIso(now),
    dueDate: asText(document.due_date),
    subject: asText(document.subject),
    lines: items.length > 0 ? items.map(loadedLine) : [newLine(now.getTime())],
    taxRate: asText(document.tax_rate),
    discountMode: discount.mode,
    discountValue: asText(discount.value),
    amountPaid: asText(document.amount_paid),
    paymentMethod: document.payment_method || DEFAULT_PAYMENT_METHOD,
    tinNumber: asText(document.tin_number),
    salesPerson: asText(document.sales_person),
    clientPhone: asText(document.client_phone),
    clientTaxNumber: asText(document.client_tax_number),
    transportAndFood: asText(document.transport_and_food),
    notes: asText(document.notes),
    sourceDocumentId: document.type === "Credit Note" ? asText(document.source_document_id) : "",
    credited: document.credited ?? null,
  };
}

/**
 * A new credit note of the invoice: its client, lines, tax and discount to be cut down to what is
 * credited, dated today.
 */
export function creditNoteForm(invoice: StoredDocument, now: Date = new Date()): EditorForm {
  const copied = formFromDocument(invoice, now);
  return {
    ...copied,
    type: "Credit Note",
    date: todayIso(now),
    dueDate: "",
    amountPaid: "",
    notes: "",
    sourceDocumentId: invoice.id,
    credited: { document_number: invoice.document_number ?? null, date: invoice.date ?? null },
  };
}

export function formTotals(form: EditorForm) {
  return computeTotals(form.lines, form.discountMode, form.discountValue, form.taxRate);
}

const textOrNull = (value: string) => (value === "" ? null : value);

function nonZeroOrNull(value: unknown): number | null {
  const number = readFormNumber(value);
  return number === null || number === 0 ? null : number;
}

/** The one record that preview, print, download, share and save all use. */
export function buildDocumentRecord(
  form: EditorForm,
  settings: BusinessSettings | null,
): DocumentRecord {
  const total = formTotals(form).total;
  const record: DocumentRecord = {
    type: form.type,
    client_id: textOrNull(form.clientId),
    client_name: form.clientName,
    client_address: form.clientAddress,
    date: form.date,
    due_date: textOrNull(form.dueDate),
    subject: textOrNull(form.subject),
    items: form.lines.map((line) => ({
      ...line.rest,
      name: line.name,
      price: readPrice(line.price),
      quantity: readQuantity(line.quantity),
      unit: textOrNull(line.unit),
      labour_rate: nonZeroOrNull(line.labour_rate),
    })),
    ...storeDiscountAndTax(form.discountMode, form.discountValue, form.taxRate),
    notes: textOrNull(form.notes),
    total,
    currency_code: settings?.currency_code || DEFAULT_CURRENCY,
    currency_symbol: settings?.currency_symbol || "$",
    tin_number: textOrNull(form.tinNumber),
    sales_person: textOrNull(form.salesPerson),
    client_phone: textOrNull(form.clientPhone),
    client_tax_number: textOrNull(form.clientTaxNumber),
    transport_and_food: nonZeroOrNull(form.transportAndFood),
  };
  if (form.type === "Credit Note" && form.sourceDocumentId !== "") {
    record.source_document_id = form.sourceDocumentId;
    record.credited = form.credited;
  }
  if (form.type === "Receipt") {
    const payment = receiptPayment(total, form.amountPaid);
    return { ...record, ...payment, payment_method: form.paymentMethod };
  }
  return { ...record, status: documentTypeInfo(form.type).savedStatus };
}

/**
 * What stays open on an issued document: both backends refuse a change to any other column and
 * to its lines, so saving one sends only these, and its stored status stays as it is.
 */
const OPEN_AFTER_ISSUE = [
  "due_date",
  "subject",
  "sales_person",
  "notes",
  "amount_paid",
  "payment_status",
  "payment_method",
] as const;

/** The part of the editor's record that an issued document may still change. */
export function issuedDocumentChanges(record: DocumentRecord): DocumentRecord {
  return Object.fromEntries(
    OPEN_AFTER_ISSUE.filter((column) => Object.hasOwn(record, column)).map((column) => [
      column,
      record[column],
    ]),
  );
}

/** The first failed check before saving, as its notice, or null when the form may be saved. */
export function saveProblem(form: EditorForm): string | null {
  if (form.type === "Credit Note" && form.sourceDocumentId === "")
    return "A credit note is made from an issued invoice: open the invoice and choose Credit";
  if (form.clientName.trim() === "") return "Client name is required";
  if (form.lines.some((line) => line.name.trim() === "")) return "All items need a description";
  return null;
}

/**
 * The notice for a save the backend refused. A credit note beyond what its invoice has left is
 * told in the words of the invoice, whichever backend's wording the refusal came in.
 */
export function saveFailureNotice(form: EditorForm, message: string): string {
  if (form.type === "Credit Note" && message.includes("at most what is left of its invoice")) {
    const invoice = form.credited?.document_number || "the invoice";
    return `This credit note is more than is left to credit on ${invoice}: lower its quantities or prices`;
  }
  return `Failed to save: ${message}`;
}

export interface TemplateExtras {
  quoteDetails: boolean;
  transportAndLabour: boolean;
  unitField: boolean;
}

/** Which extra fields the chosen PDF design asks the form for. */
export function templateExtras(templateId: string): TemplateExtras {
  return {
    quoteDetails: ["blinds", "orlesk", "bld"].includes(templateId),
    transportAndLabour: templateId === "orlesk",
    unitField: ["orlesk", "bld"].includes(templateId),
  };
}

/** Loaded clients whose name contains the typed text, ignoring case, in the loaded order. */
export function clientSuggestions(clients: readonly Client[], typed: string): Client[] {
  if (typed === "") return [];
  const needle = typed.toLowerCase();
  return clients.filter((client) => (client.name ?? "").toLowerCase().includes(needle));
}

export const PRODUCT_SUGGESTION_LIMIT = 6;

/** The first 6 products for a blank description, else the first 6 whose name or SKU match. */
export function productSuggestions(products: readonly Product[], description: string): Product[] {
  const needle = description.trim().toLowerCase();
  const matching =
    needle === ""
      ? products
      : products.filter(
          (product) =>
            (product.name ?? "").toLowerCase().includes(needle) ||
            (product.sku ?? "").toLowerCase().includes(needle),
        );
  return matching.slice(0, PRODUCT_SUGGESTION_LIMIT);
}

/** A picked product fills the line's description, price and unit; quantity and labour stay. */
export function applyProduct(line: FormLine, product: Product): FormLine {
  return {
    ...line,
    name: product.name,
    price: asText(product.price),
    unit: product.unit || line.unit || "",
  };
}

export const LOGO_MAX_BYTES = 1048576;

/** Why a chosen logo file is refused, or null when it may be uploaded. */
export function logoProblem(file: Pick<File, "type" | "size">): string | null {
  if (file.type !== "image/png" && file.type !== "image/jpeg")
    return "Logo must be a PNG or JPG image";
  if (file.size > LOGO_MAX_BYTES) return "Logo must be 1MB or smaller";
  return null;
}
