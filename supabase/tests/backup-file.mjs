import { randomUUID } from "node:crypto";

// A backup as the page hands it to import_backup, shared by the tests of both backends: the
// file's rows carry old ids and a stranger's ownership, which the import replaces.
export function backupOf(stranger) {
  return {
    settings: { id: randomUUID(), user_id: stranger, business_name: "Moyo Hardware", tax_rate: 15 },
    clients: [
      { id: "client-a", user_id: stranger, organisation_id: stranger, name: "Moyo Hardware" },
      { id: "client-b", name: "Chipo Farms" },
    ],
    documents: [
      {
        id: "document-1",
        user_id: stranger,
        type: "Invoice",
        document_number: "INV-0007",
        client_id: "client-a",
        // Made from the quotation below: the link goes to the quotation's new row.
        source_document_id: "document-2",
        items: [
          { id: "item-1", document_id: "document-1", name: "Tiles", price: 20, sort_order: 0 },
          { name: "Grout", price: "5", sort_order: 1 },
        ],
      },
      {
        id: "document-2",
        type: "Quote",
        client_id: "not-in-file",
        client_name: "Farmer Dube",
        source_document_id: "not-in-file",
        items: [],
      },
    ],
  };
}

// Two invoices as two versions of the page wrote them, and a receipt: the first lists its
// payments; the second comes from a file made before payments were kept, with only its amount
// paid.
export function backupWithPayments() {
  return {
    settings: null,
    clients: [],
    documents: [
      {
        id: "paid-in-parts",
        type: "Invoice",
        document_number: "INV-0001",
        date: "2026-03-01",
        total: 150,
        amount_paid: 150,
        payments: [
          {
            id: "payment-1",
            document_id: "paid-in-parts",
            date: "2026-03-02",
            amount: 100,
            method: "Cash",
          },
          { date: "2026-03-09", amount: "50", method: "Bank Transfer", reference: "TX-9" },
        ],
      },
      {
        id: "older",
        type: "Invoice",
        document_number: "INV-0002",
        date: "2026-02-01",
        total: 80,
        amount_paid: 80,
        payment_method: "Cash",
      },
      {
        type: "Receipt",
        document_number: "REC-0001",
        total: 150,
        amount_paid: 150,
        source_document_id: "paid-in-parts",
        payments: [],
      },
    ],
  };
}

// What each document of that file holds once restored: its amount paid and its payments
// (date, amount, method, reference), by number.
export const restoredPayments = {
  "INV-0001": {
    amount_paid: 150,
    payments: [
      ["2026-03-02", 100, "Cash", null],
      ["2026-03-09", 50, "Bank Transfer", "TX-9"],
    ],
  },
  "INV-0002": { amount_paid: 80, payments: [["2026-02-01", 80, "Cash", null]] },
  "REC-0001": { amount_paid: 150, payments: [] },
};

// Files refused by a row after others were written: what is wrong, the words the refusal must
// name, and how to spoil a good file that way.
export const spoiledBackups = [
  [
    "an unknown column of the last client",
    /clients row 2/,
    (file) => {
      file.clients[1].evil_column = 1;
    },
  ],
  [
    "an object for text in the last document",
    /documents row 2/,
    (file) => {
      file.documents[1].client_name = { a: 1 };
    },
  ],
  [
    "a word for a number in the last item",
    /documents row 1, item 2/,
    (file) => {
      file.documents[0].items[1].price = "lots";
    },
  ],
  [
    "a word for an amount in the last payment",
    /documents row 1\W+payment 2/,
    (file) => {
      file.documents[0].payments = [{ date: "2026-03-02", amount: 5 }, { amount: "lots" }];
    },
  ],
  [
    "more documents than a backup may hold",
    /at most 50000 documents/,
    (file) => {
      file.documents = Array.from({ length: 50001 }, () => ({ type: "Quote" }));
    },
  ],
];
