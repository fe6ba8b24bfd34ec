import type { DocumentRecord } from "../documents/model/documentRecord";
import { buildDocumentPdf } from "./buildDocumentPdf";
import type { PdfSettings } from "./pdfContext";

/** A PDF as a data link for a preview, or as its bytes for a file. */
export type PdfOutput = "link" | "bytes";

export interface WrittenPdf {
  pdf: string | Uint8Array;
  /** The characters that no bundled font draws, each once. */
  undrawable: string[];
}

/** A document's PDF in the form asked for; the same in the page and in the PDF worker. */
export async function writePdf(
  output: PdfOutput,
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<WrittenPdf> {
  const pdf = await buildDocumentPdf(document, settings);
  return {
    pdf: output === "link" ? await pdf.getDataUrl() : new Uint8Array(await pdf.getBuffer()),
    undrawable: pdf.undrawable,
  };
}
