/** A line item as stored in `document_items` and carried in a document's `items`. */
export interface LineItem {
  id?: string;
  document_id?: string;
  name?: string | null;
  price?: number | string | null;
  quantity?: number | string | null;
  unit?: string | null;
  labour_rate?: number | string | null;
  sort_order?: number | null;
}

/** What a credit note prints of the invoice it credits. */
export interface CreditedInvoice {
  document_number: string | null;
  date: string | null;
}

/** A document as the pages and the repository hand it around; every member may be absent. */
export interface DocumentRecord {
  id?: string;
  user_id?: string;
  organisation_id?: string | null;
  created_at?: string;
  updated_at?: string;
  type?: string | null;
  document_number?: string | null;
  client_id?: string | null;
  client_name?: string | null;
  client_address?: string | null;
  client_phone?: string | null;
  client_tax_number?: string | null;
  date?: string | null;
  due_date?: string | null;
  subject?: string | null;
  status?: string | null;
  payment_status?: string | null;
  total?: number | string | null;
  tax_rate?: number | string | null;
  discount_amount?: number | string | null;
  discount_percent?: number | string | null;
  amount_paid?: number | string | null;
  payment_method?: string | null;
  tin_number?: string | null;
  sales_person?: string | null;
  transport_and_food?: number | string | null;
  currency_code?: string | null;
  currency_symbol?: string | null;
  notes?: string | null;
  /** The document this one was made from: a receipt's invoice, an invoice's quotation. */
  source_document_id?: string | null;
  /** When the document was issued; until then it is a draft that may still change. */
  issued_at?: string | null;
  /** The number and date of the invoice a credit note credits, read with it to be printed. */
  credited?: CreditedInvoice | null;
  items?: LineItem[];
}

/** A `documents` row as the backend returns it. */
export type StoredDocument = DocumentRecord & { id: string; type: string };
