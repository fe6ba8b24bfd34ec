import type { PdfAnswer, PdfRequest } from "./pdfInWorker";
import { writePdf } from "./writePdf";

// Writes PDFs away from the page, so that typing and the page's progress are not held up while
// a long document is laid out and written.
const scope = globalThis as unknown as {
  onmessage: ((event: MessageEvent<PdfRequest>) => void) | null;
  postMessage(answer: PdfAnswer, transfer?: Transferable[]): void;
};

scope.onmessage = async ({ data: { id, output, document, settings } }) => {
  try {
    const written = await writePdf(output, document, settings);
    // The bytes are handed over rather than copied.
    const { pdf } = written;
    scope.postMessage(
      { id, ...written },
      typeof pdf === "string" ? [] : [pdf.buffer as ArrayBuffer],
    );
  } catch (error) {
    scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) });
  }
};
