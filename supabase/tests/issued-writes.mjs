// What may and may not be written to an issued invoice, shared by the tests of both backends.
// The invoice is dated 2026-11-02, totals 115 in USD at 15% tax, and is made out to Chipo Farms.

export const LOCKED = /Issued documents cannot be changed; make a credit note instead/;

export const issuedInvoice = {
  type: "Invoice",
  date: "2026-11-02",
  due_date: "2026-12-02",
  client_name: "Chipo Farms",
  currency_code: "USD",
  total: 115,
  tax_rate: 15,
  status: "draft",
  payment_status: "unpaid",
};

// Changes refused once the invoice is issued: its number, date, client, money and type.
export const refusedChanges = [
  ["its total", { total: 99 }],
  ["its date", { date: "2026-10-01" }],
  ["its number", { document_number: "INV-9999" }],
  ["its client's name", { client_name: "Someone Else" }],
  ["its client's address", { client_address: "12 Other Road" }],
  ["its tax rate", { tax_rate: 0 }],
  ["its discount", { discount_amount: 5 }],
  ["its currency", { currency_code: "ZAR" }],
  ["its type", { type: "Quote" }],
  ["its issue time", { issued_at: null }],
];

// Changes that stay open: recording what was paid, following it up, and letting go of a client.
export const allowedChanges = [
  ["its status", { status: "overdue" }],
  ["its payment", { amount_paid: 40, payment_status: "partial", payment_method: "Cash" }],
  ["its notes", { notes: "Called on Monday" }],
  ["its due date", { due_date: "2026-12-20" }],
  ["its client link", { client_id: null }],
];

// A backup with an issued invoice and an issued credit note of it, each with its line.
export const issuedBackup = {
  settings: null,
  clients: [],
  documents: [
    {
      id: "invoice",
      type: "Invoice",
      document_number: "INV-0042",
      total: 115,
      issued_at: "2026-11-02T10:00:00+00:00",
      items: [{ name: "Paint", price: 100, quantity: 1 }],
    },
    {
      id: "credit",
      type: "Credit Note",
      document_number: "CN-0007",
      total: 15,
      source_document_id: "invoice",
      issued_at: "2026-11-05T10:00:00+00:00",
      items: [{ name: "Paint", price: 15, quantity: 1 }],
    },
  ],
};
