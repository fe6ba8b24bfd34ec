import { buildDocumentPdf } from "../../pdf/buildDocumentPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { getDocumentPdfBytes, pdfFileName } from "../../pdf/pdfDelivery";
import type { SaveResult } from "../../ui/desktop/desktopBridge";
import type { DocumentRecord } from "../model/documentRecord";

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
