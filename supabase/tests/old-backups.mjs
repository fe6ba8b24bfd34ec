import { readFileSync } from "node:fs";

// Backups as earlier versions of the page wrote them, kept byte for byte: every later version
// must import each whole. `counts` is what import_backup answers for it.
export const oldBackups = [
  // Before payments were kept: amounts paid only.
  { file: "old-backup.json", counts: { clients: 1, documents: 6, items: 10 } },
  // Before documents were issued: documents made from others name them.
  { file: "before-issuing-backup.json", counts: { clients: 1, documents: 6, items: 7 } },
].map(({ file, counts }) => ({
  file,
  counts,
  backup: JSON.parse(readFileSync(new URL(`./${file}`, import.meta.url), "utf8")),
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
