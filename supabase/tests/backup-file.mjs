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
    "more documents than a backup may hold",
    /at most 50000 documents/,
    (file) => {
      file.documents = Array.from({ length: 50001 }, () => ({ type: "Quote" }));
    },
  ],
];
