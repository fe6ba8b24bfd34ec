import { readFileSync } from "node:fs";

// Backups as earlier versions of the page wrote them, kept byte for byte: every later version
// must import each whole. `counts` is what import_backup answers for it.
// `issued` is which documents count as issued once restored, by the rule the database applied
// to its own documents when issuing came: receipts, any status but draft, or paid on.
export const oldBackups = [
  // Before payments were kept: amounts paid only.
  {
    file: "old-backup.json",
    counts: { clients: 1, documents: 6, items: 10 },
    issued: {
      "OLD-0001 Quote": true, // marked invoiced
      "OLD-0002 Invoice": true, // paid
      "OLD-0003 Invoice": true, // part paid
      "OLD-0004 Invoice": false,
      "OLD-0005 Receipt": true,
      "OLD-0006 Delivery Note": false,
    },
  },
  // Before documents were issued: documents made from others name them. Each type is numbered
  // on its own: CF-0001 is a quote, the invoice made from it, its receipt and its delivery note.
  {
    file: "before-issuing-backup.json",
    counts: { clients: 1, documents: 6, items: 7 },
    issued: {
      "CF-0001 Quote": true, // marked invoiced
      "CF-0001 Invoice": true, // sent
      "CF-0002 Invoice": true, // sent, part paid
      "CF-0003 Invoice": false,
      "CF-0001 Receipt": true,
      "CF-0001 Delivery Note": false,
    },
  },
].map((entry) => ({
  ...entry,
  backup: JSON.parse(readFileSync(new URL(`./${entry.file}`, import.meta.url), "utf8")),
}));

/** A document's number with its type: each type is numbered on its own. */
export const keyOf = (d) => `${d.document_number} ${d.type}`;

/**
 * What a restore must keep of documents (rows with their `items`), one line each, by number and type:
 * total, amount paid, lines, and the number of the document it was made from.
 */
export function keptOf(documents) {
  const keyById = new Map(documents.map((d) => [d.id, keyOf(d)]));
  return documents
    .map((d) =>
      [
        keyOf(d),
        Number(d.total),
        Number(d.amount_paid ?? 0),
        d.items.length,
        keyById.get(d.source_document_id) ?? "-",
      ].join(" "),
    )
    .sort();
}

/** Whether each document, by number and type, is issued. */
export const issuedOf = (documents) =>
  Object.fromEntries(documents.map((d) => [keyOf(d), d.issued_at !== null]));

/**
 * The documents, by number and type, issued before they were made: a restore writes each row as
 * of the restore, so a document it issues is issued then too, never at a time from the file.
 */
export const issuedBeforeMade = (documents) =>
  documents
    .filter((d) => d.issued_at !== null && new Date(d.issued_at) < new Date(d.created_at))
    .map(keyOf);
