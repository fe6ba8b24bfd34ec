import type { DocumentRecord } from "../documents/model/documentRecord";
import { PageFooter } from "./blocks/PageFooter";
import { loadPdfMake } from "./loadPdfMake";
import { derivePdfContext, type PdfContext, type PdfSettings } from "./pdfContext";
import type { BlockNode } from "./pdfTypes";
import { chosenDesign } from "./templateCatalogue";

export interface PdfDocument {
  getBuffer(): Promise<Uint8Array>;
  getDataUrl(): Promise<string>;
  download(fileName?: string): Promise<void>;
  print(win?: Window | null): Promise<void>;
  /** The characters that no bundled font draws, each once; they print as empty boxes. */
  undrawable: string[];
}

// Every design prints what a credit note credits the same way, below the rest of its page.
function creditLineBlock(context: PdfContext): BlockNode {
  return { text: context.creditLine, fontSize: 10, bold: true, margin: [0, 16, 0, 0] };
}

/** The PDF writer's whole document description: page set-up, information, footer, content. */
export function documentDefinition(document: DocumentRecord, settings: PdfSettings): BlockNode {
  const context = derivePdfContext(document, settings);
  const page = chosenDesign(settings?.pdf_template).build(context);
  const title = document.document_number
    ? `${document.type || "Document"} ${document.document_number}`
    : document.type || "Document";
  const definition: BlockNode = {
    pageSize: "A4",
    pageOrientation: page.pageOrientation ?? "portrait",
    pageMargins: page.pageMargins ?? [40, 40, 40, 60],
    defaultStyle: page.defaultStyle ?? { font: "Roboto", fontSize: 10, color: "#374151" },
    info: { title, author: context.businessName },
    footer: PageFooter(page.footerTerms === false ? "" : context.termsAndNotes),
    content: context.creditLine ? [...page.content, creditLineBlock(context)] : page.content,
  };
  if (page.background) definition.background = page.background;
  return definition;
}

/** The in-memory PDF of a document in the design its business has chosen. */
export async function buildDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<PdfDocument> {
  const definition = documentDefinition(document, settings);
  const [pdfMake, fallback] = await Promise.all([loadPdfMake(), import("./fonts/fallbackFonts")]);
  const printable = await fallback.withFallbackFonts(pdfMake, definition);
  return Object.assign(pdfMake.createPdf(printable.definition), {
    undrawable: printable.undrawable,
  });
}
