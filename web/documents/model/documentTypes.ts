import { ClipboardList, FileMinus, FileText, type LucideIcon, Receipt, Truck } from "lucide-react";

export type DocumentType = "Quote" | "Invoice" | "Delivery Note" | "Receipt" | "Credit Note";

/** What a list row offers for some types only, beyond the actions every document has. */
export type TypeAction = "convert" | "record-payment" | "mark-paid";

export interface DocumentTypeInfo {
  type: DocumentType;
  /** The type as a person names one of them: "New Quotation". */
  name: string;
  listRoute: string;
  /** The list's title, which also labels the type in the sidebar, its count and the palette. */
  listTitle: string;
  listSubtitle: string;
  icon: LucideIcon;
  /** The "Subject / Reference" field in the editor. */
  hasSubject: boolean;
  /** Price and line-total columns, tax and discount in the editor (totals are computed regardless). */
  showsPrices: boolean;
  /** The payment section in the editor. */
  hasPaymentSection: boolean;
  /** The `status` written whenever the editor saves this type. */
  savedStatus: "draft" | "paid";
  /** Whether the lists show the payment state in place of the stored status. */
  showsPaymentState: boolean;
  typeActions: readonly TypeAction[];
}

/** The five types, in the order in which they are offered everywhere. */
export const DOCUMENT_TYPES: readonly DocumentTypeInfo[] = [
  {
    type: "Quote",
    name: "Quotation",
    listRoute: "/quotations",
    listTitle: "Quotations",
    listSubtitle: "Manage price proposals",
    icon: FileText,
    hasSubject: true,
    showsPrices: true,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: false,
    typeActions: ["convert"],
  },
  {
    type: "Invoice",
    name: "Invoice",
    listRoute: "/invoices",
    listTitle: "Invoices",
    listSubtitle: "Billing & payments",
    icon: Receipt,
    hasSubject: true,
    showsPrices: true,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: true,
    typeActions: ["record-payment", "mark-paid"],
  },
  {
    type: "Delivery Note",
    name: "Delivery Note",
    listRoute: "/delivery-notes",
    listTitle: "Delivery Notes",
    listSubtitle: "Track deliveries",
    icon: Truck,
    hasSubject: false,
    showsPrices: false,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: false,
    typeActions: [],
  },
  {
    type: "Receipt",
    name: "Receipt",
    listRoute: "/receipts",
    listTitle: "Receipts",
    listSubtitle: "Payment confirmations",
    icon: ClipboardList,
    hasSubject: false,
    showsPrices: true,
    hasPaymentSection: true,
    savedStatus: "paid",
    showsPaymentState: false,
    typeActions: [],
  },
  {
    // Made only from an issued invoice, whose balance it lowers like a payment.
    type: "Credit Note",
    name: "Credit Note",
    listRoute: "/credit-notes",
    listTitle: "Credit Notes",
    listSubtitle: "Corrections of issued invoices",
    icon: FileMinus,
    hasSubject: true,
    showsPrices: true,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: false,
    typeActions: [],
  },
];

/** The type's description, or undefined for a missing or unknown type. */
export function findDocumentType(type: string | null | undefined): DocumentTypeInfo | undefined {
  return DOCUMENT_TYPES.find((info) => info.type === type);
}

/** The type's description; a missing or unknown type is taken as "Quote". */
export function documentTypeInfo(type: string | null | undefined): DocumentTypeInfo {
  return findDocumentType(type) ?? (DOCUMENT_TYPES[0] as DocumentTypeInfo);
}

/** The editor route that starts a new document of the type. */
export function newDocumentPath(info: DocumentTypeInfo): string {
  return `/create?type=${encodeURIComponent(info.type)}`;
}

/** The editor route that starts a credit note of the issued invoice. */
export function creditNotePath(invoiceId: string): string {
  return `/create?type=${encodeURIComponent("Credit Note")}&credits=${invoiceId}`;
}

/** The name of the type in identifiers such as the desktop menu's commands: "delivery-note". */
export function typeSlug(info: DocumentTypeInfo): string {
  return info.type.toLowerCase().replaceAll(" ", "-");
}
