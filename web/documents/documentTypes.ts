export type DocumentType = "Quote" | "Invoice" | "Delivery Note" | "Receipt";

export interface DocumentTypeInfo {
  type: DocumentType;
  listRoute: string;
  listTitle: string;
  listSubtitle: string;
  /** The "Subject / Reference" field in the editor. */
  hasSubject: boolean;
  /** Price and line-total columns, tax and discount in the editor (totals are computed regardless). */
  showsPrices: boolean;
  /** The payment section in the editor. */
  hasPaymentSection: boolean;
  /** The `status` written whenever the editor saves this type. */
  savedStatus: "draft" | "paid";
  /** Whether the lists show the payment state. */
  showsPaymentState: boolean;
  /** List actions beyond the common ones. */
  listActions: ReadonlyArray<"convert-to-invoice" | "record-payment" | "mark-paid">;
}

/** The four types, in the order in which they are offered everywhere. */
export const DOCUMENT_TYPES: readonly DocumentTypeInfo[] = [
  {
    type: "Quote",
    listRoute: "/quotations",
    listTitle: "Quotations",
    listSubtitle: "Manage price proposals",
    hasSubject: true,
    showsPrices: true,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: false,
    listActions: ["convert-to-invoice"],
  },
  {
    type: "Invoice",
    listRoute: "/invoices",
    listTitle: "Invoices",
    listSubtitle: "Billing & payments",
    hasSubject: true,
    showsPrices: true,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: true,
    listActions: ["record-payment", "mark-paid"],
  },
  {
    type: "Delivery Note",
    listRoute: "/delivery-notes",
    listTitle: "Delivery Notes",
    listSubtitle: "Track deliveries",
    hasSubject: false,
    showsPrices: false,
    hasPaymentSection: false,
    savedStatus: "draft",
    showsPaymentState: false,
    listActions: [],
  },
  {
    type: "Receipt",
    listRoute: "/receipts",
    listTitle: "Receipts",
    listSubtitle: "Payment confirmations",
    hasSubject: false,
    showsPrices: true,
    hasPaymentSection: true,
    savedStatus: "paid",
    showsPaymentState: false,
    listActions: [],
  },
];

/** The type's description; a missing or unknown type is taken as "Quote". */
export function documentTypeInfo(type: string | null | undefined): DocumentTypeInfo {
  return (
    DOCUMENT_TYPES.find((info) => info.type === type) ?? (DOCUMENT_TYPES[0] as DocumentTypeInfo)
  );
}
