import type { DocumentRecord } from "../documents/documentRecord";
import type { SaveResult } from "../frame/desktopBridge";
import { buildDocumentPdf } from "./buildDocumentPdf";
import type { PdfSettings } from "./pdfContext";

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
 * first decides and the other is ignored (the build itself is not stopped). Much of a build
 * runs without yielding, so the timer may only get its turn after the build has finished:
 * the elapsed time is therefore checked as well, and a late link still counts as timed out.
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
    buildDocumentPdf(document, settings)
      .then((pdf) => {
        if (pdf.undrawable.length > 0) onUndrawable?.(pdf.undrawable);
        return pdf.getDataUrl();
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

export async function getDocumentPdfBytes(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<Uint8Array> {
  const pdf = await buildDocumentPdf(document, settings);
  return new Uint8Array(await pdf.getBuffer());
}

/** Through the desktop's save dialog when there is one, else as the web view's own download. */
export async function downloadDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<SaveResult | { canceled: false }> {
  const fileName = pdfFileName(document);
  const pdf = await buildDocumentPdf(document, settings);
  const bridge = window.corvaneDesktop;
  if (bridge?.savePdf) {
    const data = new Uint8Array(await pdf.getBuffer());
    return bridge.savePdf({ defaultPath: fileName, data });
  }
  await pdf.download(fileName);
  return { canceled: false };
}

/** Hands the PDF to the system's PDF program through the desktop, else to the web view's print. */
export async function printDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<void> {
  const bridge = typeof window === "undefined" ? undefined : window.corvaneDesktop;
  if (bridge?.printPdf) {
    const data = await getDocumentPdfBytes(document, settings);
    await bridge.printPdf({ data, fileName: pdfFileName(document) });
    return;
  }
  // The window is opened before any wait, while the click still counts, so no pop-up blocker
  // stops it; the PDF then arrives in it with its print action.
  const target = window.open("", "_blank");
  try {
    const pdf = await buildDocumentPdf(document, settings);
    await pdf.print(target);
  } catch (error) {
    target?.close();
    throw error;
  }
}
