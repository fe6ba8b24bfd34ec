import { buildDocumentPdf } from "../../pdf/buildDocumentPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { getDocumentPdfBytes, pdfFileName } from "../../pdf/pdfDelivery";
import { desktopBridge, files, type KeptFile } from "../../ui/files";
import type { DocumentRecord } from "../model/documentRecord";

/** Through the desktop's save dialog when there is one, else as the web view's own download. */
export async function downloadDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<KeptFile> {
  return files().savePdf(pdfFileName(document), () => getDocumentPdfBytes(document, settings));
}

/** Hands the PDF to the system's PDF program through the desktop, else to the web view's print. */
export async function printDocumentPdf(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<void> {
  const bridge = desktopBridge();
  if (bridge) {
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
