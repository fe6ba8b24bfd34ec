import { buildDocumentPdf } from "./buildDocumentPdf";
import type { PdfAnswer, PdfRequest } from "./pdfInWorker";

// Writes PDFs away from the page, so that typing and the page's progress are not held up while
// a long document is laid out and written.
const scope = globalThis as unknown as {
  onmessage: ((event: MessageEvent<PdfRequest>) => void) | null;
  postMessage(answer: PdfAnswer, transfer?: Transferable[]): void;
};

scope.onmessage = async ({ data: { id, output, document, settings } }) => {
  try {
    const pdf = await buildDocumentPdf(document, settings);
    if (output === "link") {
      scope.postMessage({ id, link: await pdf.getDataUrl(), undrawable: pdf.undrawable });
    } else {
      const bytes = new Uint8Array(await pdf.getBuffer());
      scope.postMessage({ id, bytes, undrawable: pdf.undrawable }, [bytes.buffer]);
    }
  } catch (error) {
    scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) });
  }
};
