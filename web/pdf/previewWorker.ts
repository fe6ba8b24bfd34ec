import { buildDocumentPdf } from "./buildDocumentPdf";
import type { PreviewAnswer, PreviewRequest } from "./previewInWorker";

// Builds previews away from the page, so that typing is not held up while a long document is
// laid out and written.
const scope = globalThis as unknown as {
  onmessage: ((event: MessageEvent<PreviewRequest>) => void) | null;
  postMessage(answer: PreviewAnswer): void;
};

scope.onmessage = async ({ data: { id, document, settings } }) => {
  try {
    const pdf = await buildDocumentPdf(document, settings);
    scope.postMessage({ id, link: await pdf.getDataUrl(), undrawable: pdf.undrawable });
  } catch (error) {
    scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) });
  }
};
