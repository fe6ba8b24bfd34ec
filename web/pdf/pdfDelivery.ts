import type { DocumentRecord } from "../documents/model/documentRecord";
import type { PdfSettings } from "./pdfContext";
import { writePdfBytes, writePdfLink } from "./pdfInWorker";

export const PREVIEW_TIME_LIMIT_MS = 8000;

/** "<type>-<number>.pdf", or "<type>.pdf" without a number; otherwise left as it is. */
export function pdfFileName(document: DocumentRecord): string {
  const type = document.type ?? "";
  return document.document_number ? `${type}-${document.document_number}.pdf` : `${type}.pdf`;
}

export interface PreviewOptions {
  timeLimitMs?: number;
  /** Told the characters that the PDF draws as empty boxes, when there are any. */
  onUndrawable?: (characters: string[]) => void;
}

/**
 * A data link for the on-screen preview. The time limit and the build race; whichever comes
 * first decides and the other is ignored (the build itself is not stopped). Built in the page,
 * where no worker can run, much of a build runs without yielding, so the timer may only get its
 * turn after the build has finished: the elapsed time is therefore checked as well, and a late
 * link still counts as timed out.
 */
export function previewDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
  { timeLimitMs = PREVIEW_TIME_LIMIT_MS, onUndrawable }: PreviewOptions = {},
): Promise<string> {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const timedOut = () => reject(new Error("PDF preview timed out"));
    const timer = setTimeout(timedOut, timeLimitMs);
    writePdfLink(document, settings)
      .then(({ link, undrawable }) => {
        if (undrawable.length > 0) onUndrawable?.(undrawable);
        return link;
      })
      .then(
        (link) => {
          clearTimeout(timer);
          if (performance.now() - started > timeLimitMs) timedOut();
          else resolve(link);
        },
        (error: unknown) => {
          clearTimeout(timer);
          reject(error);
        },
      );
  });
}

export function getDocumentPdfBytes(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<Uint8Array> {
  return writePdfBytes(document, settings);
}
