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
        // Issued, and linked to a client of the file: the link is named once its client is in.
        issued_at: "2026-03-01T10:00:00Z",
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

// An issued invoice with the history its first account recorded, naming that account's ids, and
// a quotation from a file made before history was kept.
export function backupWithHistory(stranger) {
  const recorded = (action, created_at, values = {}) => ({
    id: randomUUID(),
    document_id: stranger,
    user_id: stranger,
    organisation_id: stranger,
    actor_id: stranger,
    action,
    field: null,
    old_value: null,
    new_value: null,
    created_at,
    ...values,
  });
  return {
    settings: null,
    clients: [],
    documents: [
      {
        id: stranger,
        type: "Invoice",
        document_number: "INV-0042",
        status: "issued",
        total: 100,
        issued_at: "2026-11-02T10:00:00Z",
        items: [{ name: "Paint", price: 100, sort_order: 0 }],
        payments: [{ date: "2026-11-03", amount: 40, method: "Cash" }],
        events: [
          recorded("created", "2026-11-01T09:00:00Z", { new_value: "DRAFT-0001" }),
          recorded("line added", "2026-11-01T09:00:00Z", {
            new_value: '{"name":"Paint","price":100,"quantity":1}',
          }),
          recorded("changed", "2026-11-02T10:00:00Z", {
            field: "status",
            old_value: "draft",
            new_value: "issued",
          }),
          recorded("issued", "2026-11-02T10:00:00Z", { new_value: "INV-0042" }),
          recorded("payment added", "2026-11-03T08:00:00Z", {
            new_value: '{"amount":40,"date":"2026-11-03","method":"Cash"}',
          }),
        ],
      },
      { type: "Quote", document_number: "Q-0003" },
    ],
  };
}

// A document's history as both backends' tests compare it: what happened, by whom and when.
export const historyOf = (events) =>
  events.map((event) => [
    event.action,
    event.field,
    event.old_value,
    event.new_value,
    event.actor_id,
    new Date(event.created_at).toISOString(),
  ]);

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
    "an unknown column in an event of the first document",
    /documents row 1\W+event 2/,
    (file) => {
      file.documents[0].events = [{ action: "created" }, { action: "changed", evil_column: 1 }];
    },
  ],
  [
    "an event without an action",
    /documents row 2\W+event 1/,
    (file) => {
      file.documents[1].events = [{ field: "status" }];
    },
  ],
  [
    "events that are not a list",
    /documents row 2: its events are not a list/,
    (file) => {
      file.documents[1].events = "lots";
    },
  ],
  [
    "more events than a document may hold",
    /at most 10000 events/,
    (file) => {
      file.documents[0].events = Array.from({ length: 10001 }, () => ({ action: "changed" }));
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
