// Businesses' documents and payments, and the report figures both backends must give for them
// over a period (start day inclusive, end day exclusive) read on a given day. What an invoice
// has been paid is its payments' sum, which the backends keep. Each document names the others by
// its key; a list is newest first, which decides the order of clients with equal totals.
const november = {
  p_start: "2026-11-01",
  p_end: "2026-12-01",
  p_today: "2026-11-20",
  p_currency: "USD",
};

const usd = { currency_code: "USD", tax_rate: 0 };
const paidFive = (name) => ({
  key: name,
  type: "Invoice",
  date: "2026-11-15",
  total: 5,
  payment_status: "paid",
  client_name: name,
  ...usd,
});

const novemberDocuments = [
  // 60 owed 10 days after its due date; a payment in the period.
  {
    key: "A",
    type: "Invoice",
    date: "2026-11-05",
    due_date: "2026-11-10",
    total: 115,
    tax_rate: 15,
    client_name: "Acme",
    payment_status: "partial",
    currency_code: null,
    issued_at: "2026-11-05T09:00:00Z",
  },
  // Takes 15 off Acme's revenue and off what A is owed.
  {
    key: "CreditA",
    type: "Credit Note",
    date: "2026-11-19",
    total: 15,
    tax_rate: 15,
    client_name: "Acme",
    source: "A",
    currency_code: "USD",
  },
  // Invoiced in October: a payment before the period and one in it; 30 credited in it.
  {
    key: "B",
    type: "Invoice",
    date: "2026-10-02",
    due_date: "2026-10-05",
    total: 200,
    tax_rate: 15,
    client_name: "Bolt",
    payment_status: "partial",
    currency_code: "USD",
    issued_at: "2026-10-02T09:00:00Z",
  },
  {
    key: "CreditB",
    type: "Credit Note",
    date: "2026-11-12",
    total: 30,
    tax_rate: 15,
    client_name: "Bolt",
    source: "B",
    currency_code: "USD",
  },
  // Not yet due, nothing stored about payment.
  {
    key: "C",
    type: "Invoice",
    date: "2026-11-18",
    due_date: "2026-12-18",
    total: 57.5,
    tax_rate: 15,
    client_name: "Acme",
    currency_code: "USD",
  },
  // A receipt of an invoice without payments counts; the receipt of D's payment does not.
  {
    key: "ReceiptC",
    type: "Receipt",
    date: "2026-11-16",
    total: 10,
    amount_paid: 10,
    source: "C",
    ...usd,
  },
  {
    key: "D",
    type: "Invoice",
    date: "2026-11-02",
    total: 100,
    client_name: "Cora",
    payment_status: "paid",
    ...usd,
  },
  {
    key: "ReceiptD",
    type: "Receipt",
    date: "2026-11-03",
    total: 100,
    amount_paid: 100,
    source: "D",
    ...usd,
  },
  // A receipt of its own with nothing paid entered: its total, and the VAT in it.
  { key: "R", type: "Receipt", date: "2026-11-09", total: 23, tax_rate: 15, currency_code: "USD" },
  ...["K1", "K2", "K3", "K4", "K5", "K6"].map(paidFive),
  // Paid in full, with no client named.
  {
    key: "H",
    type: "Invoice",
    date: "2026-11-01",
    due_date: "2026-11-05",
    total: 20,
    ...usd,
  },
  // No due date: aged from its date.
  {
    key: "J",
    type: "Invoice",
    date: "2026-10-10",
    total: 12,
    payment_status: "unpaid",
    client_name: "Jay",
    ...usd,
  },
  // Undated: owed, and the oldest there is.
  { key: "E", type: "Invoice", total: 10, ...usd },
  {
    key: "F",
    type: "Invoice",
    date: "2026-08-01",
    due_date: "2026-08-31",
    total: 80,
    payment_status: "unpaid",
    amount_paid: 0,
    ...usd,
  },
  // Credited in full before the period: owed nothing.
  {
    key: "I",
    type: "Invoice",
    date: "2026-09-01",
    due_date: "2026-09-10",
    total: 40,
    payment_status: "unpaid",
    issued_at: "2026-09-01T09:00:00Z",
    ...usd,
  },
  { key: "CreditI", type: "Credit Note", date: "2026-09-05", total: 40, source: "I", ...usd },
  { key: "Q", type: "Quote", date: "2026-11-07", total: 999, ...usd },
  { key: "DN", type: "Delivery Note", date: "2026-11-08", total: 0, ...usd },
  {
    key: "G",
    type: "Invoice",
    date: "2026-11-10",
    due_date: "2026-11-25",
    total: 50,
    tax_rate: 0,
    client_name: "Euro Co",
    currency_code: "EUR",
  },
  // A currency in use by a quotation alone still has its figures, all zero.
  { key: "OldQuote", type: "Quote", date: "2025-01-01", total: 12, currency_code: "GBP" },
];

const novemberPayments = [
  { of: "A", date: "2026-11-06", amount: 40 },
  { of: "B", date: "2026-10-20", amount: 20 },
  { of: "B", date: "2026-11-15", amount: 50 },
  { of: "D", date: "2026-11-02", amount: 100 },
  { of: "H", date: "2026-11-01", amount: 20 },
];

const nothing = {
  invoiced: 0,
  collected: 0,
  vat: 0,
  outstanding: 0,
  ageing: { current: 0, days1to30: 0, days31to60: 0, days60plus: 0 },
  topClients: [],
  invoiceCount: 0,
  quoteCount: 0,
};

const novemberReport = [
  {
    currency: "USD",
    figures: {
      // 115 + 57.5 + 100 + 20 + 6 × 5 - 30 - 15
      invoiced: 277.5,
      // 40 + 50 + 100 + 20 paid on invoices, 10 and 23 on receipts
      collected: 243,
      // 15 + 7.5 + 3, less the 5.87 in the credit notes
      vat: 25.5 - (45 - 45 / 1.15),
      outstanding: 319.5,
      ageing: { current: 57.5, days1to30: 60, days31to60: 112, days60plus: 90 },
      topClients: [
        { name: "Acme", total: 157.5 },
        { name: "Cora", total: 100 },
        { name: "Unknown", total: 20 },
        { name: "K1", total: 5 },
        { name: "K2", total: 5 },
        { name: "K3", total: 5 },
        { name: "K4", total: 5 },
        { name: "K5", total: 5 },
      ],
      invoiceCount: 10,
      quoteCount: 1,
    },
  },
  {
    currency: "EUR",
    figures: {
      ...nothing,
      invoiced: 50,
      outstanding: 50,
      ageing: { ...nothing.ageing, current: 50 },
      topClients: [{ name: "Euro Co", total: 50 }],
      invoiceCount: 1,
    },
  },
  { currency: "GBP", figures: nothing },
];

// The cases below are read in May 2026, on Wednesday the 20th.
const may = {
  p_start: "2026-05-01",
  p_end: "2026-06-01",
  p_today: "2026-05-20",
  p_currency: "USD",
};
const april = { ...may, p_start: "2026-04-01", p_end: "2026-05-01" };
const thisYear = { ...may, p_start: "2026-01-01", p_end: "2027-01-01" };
const allTime = { ...may, p_start: "2000-01-01", p_end: "2126-01-01" };
const invoice = (key, fields) => ({ key, type: "Invoice", currency_code: "USD", ...fields });
const receipt = (key, fields) => ({ key, type: "Receipt", date: "2026-05-10", ...fields });

export const reportCases = [
  {
    name: "a month of every kind of document",
    documents: novemberDocuments,
    payments: novemberPayments,
    reads: [{ period: november, expected: novemberReport }],
  },
  {
    name: "a period from its first day up to, not on, its end day",
    documents: [
      invoice("first", { date: "2026-05-01", total: 10 }),
      invoice("end", { date: "2026-06-01", total: 20 }),
      invoice("before", { date: "2026-04-30", total: 40 }),
      invoice("undated", { date: null, total: 80 }),
      { key: "quote", type: "Quote", date: "2026-05-31", total: 0 },
    ],
    reads: [
      {
        period: may,
        expected: [{ currency: "USD", figures: { invoiced: 10, invoiceCount: 1, quoteCount: 1 } }],
      },
    ],
  },
  {
    name: "the VAT contained in invoice and receipt totals",
    documents: [
      invoice("taxed", { date: "2026-05-02", total: 115, tax_rate: 15 }),
      receipt("receipt", { date: "2026-05-03", total: 230, tax_rate: 15 }),
      invoice("untaxed", { date: "2026-05-04", total: 500, tax_rate: 0 }),
      { key: "quote", type: "Quote", date: "2026-05-04", total: 115, tax_rate: 15 },
    ],
    reads: [{ period: may, expected: [{ currency: "USD", figures: { vat: 45 } }] }],
  },
  {
    name: "a credit note taken off revenue, VAT and its client in its own period",
    documents: [
      invoice("i1", {
        date: "2026-04-10",
        total: 230,
        tax_rate: 15,
        client_name: "Moyo",
        issued_at: "2026-04-10T08:00:00Z",
      }),
      invoice("i2", {
        date: "2026-05-02",
        total: 115,
        tax_rate: 15,
        client_name: "Acme",
        issued_at: "2026-05-02T08:00:00Z",
      }),
      // April's invoice credited in May, May's in June.
      {
        key: "c1",
        type: "Credit Note",
        source: "i1",
        date: "2026-05-05",
        total: 57.5,
        tax_rate: 15,
        client_name: "Moyo",
      },
      {
        key: "c2",
        type: "Credit Note",
        source: "i2",
        date: "2026-06-01",
        total: 23,
        tax_rate: 15,
        client_name: "Acme",
      },
    ],
    reads: [
      {
        period: may,
        expected: [
          {
            currency: "USD",
            figures: {
              invoiced: 57.5,
              vat: 7.5,
              topClients: [
                { name: "Acme", total: 115 },
                { name: "Moyo", total: -57.5 },
              ],
            },
          },
        ],
      },
      { period: april, expected: [{ currency: "USD", figures: { invoiced: 230, vat: 30 } }] },
      { period: allTime, expected: [{ currency: "USD", figures: { invoiced: 264.5, vat: 34.5 } }] },
    ],
  },
  {
    name: "receipts' amounts paid or totals, and invoices' payments",
    documents: [
      receipt("whole", { date: "2026-05-02", total: 100 }),
      receipt("part", { date: "2026-05-02", total: 100, amount_paid: 60 }),
      invoice("unpaid", { date: "2026-05-02", total: 300 }),
      invoice("paid", { date: "2026-05-02", total: 300 }),
    ],
    payments: [{ of: "paid", date: "2026-05-02", amount: 60 }],
    reads: [{ period: may, expected: [{ currency: "USD", figures: { collected: 220 } }] }],
  },
  {
    // April's payment counts in April; the receipt of it in May repeats it and never counts.
    name: "each payment once, on the day it was made",
    documents: [
      invoice("paid", { date: "2026-05-02", total: 100 }),
      receipt("of paid", { source: "paid", total: 100, amount_paid: 100 }),
      invoice("april", { date: "2026-04-20", total: 50 }),
      receipt("of april", { source: "april", total: 50, amount_paid: 50 }),
      invoice("unpaid", { date: "2026-05-02", total: 40 }),
      receipt("of unpaid", { source: "unpaid", total: 40 }),
      receipt("alone", { total: 20 }),
      invoice("parts", { date: "2026-04-28", total: 300 }),
      receipt("of parts", { date: "2026-05-20", source: "parts", total: 300 }),
    ],
    payments: [
      { of: "paid", date: "2026-05-02", amount: 100 },
      { of: "april", date: "2026-04-20", amount: 50 },
      { of: "parts", date: "2026-04-29", amount: 100 },
      { of: "parts", date: "2026-05-03", amount: 150 },
      { of: "parts", date: "2026-05-20", amount: 50 },
    ],
    reads: [
      { period: may, expected: [{ currency: "USD", figures: { collected: 100 + 40 + 20 + 200 } }] },
      { period: april, expected: [{ currency: "USD", figures: { collected: 50 + 100 } }] },
      {
        period: allTime,
        expected: [{ currency: "USD", figures: { collected: 100 + 50 + 40 + 20 + 300 } }],
      },
    ],
  },
  {
    name: "each currency's figures apart, the business's own first",
    documents: [
      invoice("dollars", { date: "2026-05-02", total: 100 }),
      invoice("zwg", { date: "2026-05-02", total: 500, currency_code: "ZWG" }),
      invoice("no code", { date: "2026-05-03", total: 40, currency_code: null }),
    ],
    payments: [{ of: "zwg", date: "2026-05-02", amount: 200 }],
    reads: [
      {
        period: may,
        expected: [
          { currency: "USD", figures: { invoiced: 140, collected: 0, outstanding: 140 } },
          { currency: "ZWG", figures: { invoiced: 500, collected: 200, outstanding: 300 } },
        ],
      },
    ],
  },
  {
    name: "every unpaid invoice of all time aged from its due date, else its date",
    documents: [
      invoice("due today", { due_date: "2026-05-20", total: 1 }),
      invoice("1 day", { due_date: "2026-05-19", total: 2 }),
      invoice("30 days", { due_date: "2026-04-20", total: 4 }),
      invoice("31 days", { due_date: "2026-04-19", total: 8 }),
      invoice("60 days", { due_date: "2026-03-21", total: 16 }),
      invoice("61 days", { due_date: "2026-03-20", total: 32 }),
      invoice("dated", { date: "2024-05-01", total: 64 }),
      invoice("undated", { total: 128 }),
      invoice("paid by status", { due_date: "2026-01-01", total: 500, payment_status: "paid" }),
      invoice("paid within a cent", { due_date: "2026-01-01", total: 100.004 }),
      invoice("part paid", { due_date: "2026-06-30", total: 300, payment_status: "partial" }),
      { key: "quote", type: "Quote", due_date: "2026-01-01", total: 1000 },
    ],
    payments: [
      { of: "paid within a cent", date: "2026-01-02", amount: 100 },
      { of: "part paid", date: "2026-05-02", amount: 100 },
    ],
    reads: [
      {
        period: thisYear,
        expected: [
          {
            currency: "USD",
            figures: {
              ageing: {
                current: 1 + 200,
                days1to30: 2 + 4,
                days31to60: 8 + 16,
                days60plus: 32 + 64 + 128,
              },
              outstanding: 455,
              // Dated two years ago: owed, yet in no figure of this year.
              invoiced: 0,
            },
          },
        ],
      },
    ],
  },
  {
    name: "at most eight clients by invoiced value, ties in first-seen order, no name as Unknown",
    documents: ["Zed", "Amos", "", "Bea", "Cal", "Dot", "Eve", "Fay", "Gus"].map((name, index) =>
      invoice(`for ${name}`, {
        date: "2026-05-05",
        client_name: name,
        total: [50, 50, 70, 10, 9, 8, 7, 6, 5][index],
      }),
    ),
    reads: [
      {
        period: may,
        expected: [
          {
            currency: "USD",
            figures: {
              topClients: [
                { name: "Unknown", total: 70 },
                { name: "Zed", total: 50 },
                { name: "Amos", total: 50 },
                { name: "Bea", total: 10 },
                { name: "Cal", total: 9 },
                { name: "Dot", total: 8 },
                { name: "Eve", total: 7 },
                { name: "Fay", total: 6 },
              ],
            },
          },
        ],
      },
    ],
  },
];

// Every row names every column, so that one insert takes them all.
const COLUMNS = [
  "type",
  "date",
  "due_date",
  "total",
  "tax_rate",
  "client_name",
  "amount_paid",
  "payment_status",
  "currency_code",
  "issued_at",
];

/**
 * The documents as rows to insert for `owner`, with fresh ids, the references between them and
 * creation times in the list's order; and the payments' rows.
 */
export function reportRows(owner, { documents: listed, payments: paid = [] }) {
  const ids = new Map(listed.map(({ key }) => [key, crypto.randomUUID()]));
  const newest = Date.parse("2026-11-30T12:00:00Z");
  const documents = listed.map(({ key, source, ...columns }, index) => ({
    id: ids.get(key),
    user_id: owner,
    status: "sent",
    ...Object.fromEntries(COLUMNS.map((column) => [column, columns[column] ?? null])),
    source_document_id: source ? ids.get(source) : null,
    created_at: new Date(newest - index * 60_000).toISOString(),
  }));
  const payments = paid.map(({ of, ...payment }) => ({
    document_id: ids.get(of),
    ...payment,
  }));
  return { documents, payments };
}

/**
 * Of an answer, the currencies and the figures that `expected` names, rounded to a millionth as
 * `expected` is, so that the order of additions does not matter.
 */
export function comparable(answer, expected) {
  const named = answer.map(({ currency, figures }, index) => ({
    currency,
    figures: Object.fromEntries(
      Object.keys(expected[index]?.figures ?? {}).map((name) => [name, figures[name]]),
    ),
  }));
  return [rounded(named), rounded(expected)];
}

function rounded(report) {
  return JSON.parse(
    JSON.stringify(report, (_, value) =>
      typeof value === "number" ? Math.round(value * 1e6) / 1e6 : value,
    ),
  );
}
