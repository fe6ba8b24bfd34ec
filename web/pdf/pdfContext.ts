import type { BusinessSettings } from "../data/businessSettings";
import type { DocumentRecord, LineItem } from "../documents/model/documentRecord";
import { computeStoredTotals } from "../documents/model/totals";
import { normaliseBrandColour } from "./brandColour";
import { formatPdfDate } from "./pdfFormat";

/** The flat record every design reads, derived afresh from a document and the settings. */
export interface PdfContext {
  document: DocumentRecord;
  businessName: string;
  businessDescription: string;
  address: string;
  phone: string;
  email: string;
  contactLines: string[];
  bankingInfo: string;
  termsAndNotes: string;
  primary: string;
  logoUrl: string;
  signatureUrl: string;
  signatureName: string;
  signatureTitle: string;
  items: LineItem[];
  rawItems: LineItem[];
  subtotal: number;
  discount: number;
  tax: number;
  total: number;
  taxRate: number;
  sym: string;
  isReceipt: boolean;
  isDeliveryNote: boolean;
  amountPaid: number;
  balance: number;
  paymentMethod: string;
  typeLabel: string;
  docTypeLabel: string;
  docNumber: string;
  tinNumber: string;
  taxNumber: string;
  salesPerson: string;
  transportAndFood: number;
  faxNumber: string;
  representative: string;
  clientPhone: string;
  clientTaxNumber: string;
  dueDate: string | null;
  /** "Credit for INV-0003 of 10 Jan 2025" on a credit note; empty on every other document. */
  creditLine: string;
}

export type PdfSettings = BusinessSettings | null | undefined;

/** A text field; only an absent or null value takes the fallback, an empty text stays empty. */
function textOr(value: unknown, fallback: string): string {
  if (value === null || value === undefined) return fallback;
  return String(value);
}

/** The first field that is present, in order. */
function firstText(values: unknown[]): string {
  for (const value of values) if (value !== null && value !== undefined) return String(value);
  return "";
}

function numberOr(value: unknown, fallback: number): number {
  if (value === null || value === undefined || value === "") return fallback;
  const number = Number(value);
  return Number.isFinite(number) ? number : fallback;
}

export function derivePdfContext(document: DocumentRecord, settings: PdfSettings): PdfContext {
  const s: BusinessSettings = settings ?? {};
  const address = textOr(s.address, "");
  const phone = textOr(s.phone, "");
  const email = textOr(s.email, "");
  const items = document.items ?? [];
  const { subtotal, discount, tax, total } = computeStoredTotals(document);
  const amountPaid = numberOr(document.amount_paid, total);
  const type = document.type;
  return {
    document,
    businessName: textOr(s.business_name, "Your Business"),
    businessDescription: textOr(s.business_description, ""),
    address,
    phone,
    email,
    contactLines: [address, phone, email].filter((line) => line !== ""),
    bankingInfo: textOr(s.banking_info, ""),
    termsAndNotes: textOr(s.terms, ""),
    primary: normaliseBrandColour(s.primary_color),
    logoUrl: textOr(s.logo_data_url, ""),
    signatureUrl: textOr(s.signature_data_url, ""),
    signatureName: textOr(s.signature_name, ""),
    signatureTitle: textOr(s.signature_title, ""),
    items,
    rawItems: items,
    subtotal,
    discount,
    tax,
    total,
    taxRate: numberOr(document.tax_rate, 0),
    sym: textOr(document.currency_symbol, "$"),
    isReceipt: type === "Receipt",
    isDeliveryNote: type === "Delivery Note",
    amountPaid,
    balance: total - amountPaid,
    paymentMethod: textOr(document.payment_method, ""),
    typeLabel: (type ?? "Quote").toUpperCase(),
    docTypeLabel: type ?? "Quote",
    docNumber: textOr(document.document_number, ""),
    tinNumber: firstText([document.tin_number, s.vat_number, s.tax_number]),
    taxNumber: firstText([s.tax_number, s.vat_number]),
    salesPerson: textOr(document.sales_person, ""),
    transportAndFood: numberOr(document.transport_and_food, 0),
    faxNumber: textOr(s.fax_number, ""),
    representative: textOr(s.representative, ""),
    clientPhone: textOr(document.client_phone, ""),
    clientTaxNumber: textOr(document.client_tax_number, ""),
    dueDate: document.due_date ?? null,
    creditLine: creditLine(document),
  };
}

function creditLine(document: DocumentRecord): string {
  const credited = document.credited;
  if (document.type !== "Credit Note" || !credited) return "";
  return `Credit for ${credited.document_number ?? ""} of ${formatPdfDate(credited.date)}`;
}

/** "#" and the document number, or nothing when the document has none. */
export function numberLine(context: PdfContext): string {
  return context.docNumber ? `#${context.docNumber}` : "";
}
