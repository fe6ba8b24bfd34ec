import { readBackendSettings } from "../../data/backendSettings";
import { uploadDocumentPdf } from "../../data/uploadDocumentPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { getDocumentPdfBytes, pdfFileName } from "../../pdf/pdfDelivery";
import { desktopBridge, files } from "../../ui/files";
import type { DocumentRecord } from "../model/documentRecord";
import { mailtoLink, whatsappLink } from "./shareLinks";
import { linksReachOthers, type ShareChannel, shareSavedPdf } from "./shareSavedPdf";

export interface ShareClient {
  name?: string | null;
  phone?: string | null;
  email?: string | null;
}

export interface DocumentShare {
  channel: ShareChannel;
  document: DocumentRecord;
  settings: PdfSettings;
  client: ShareClient | null | undefined;
  /** The text sent, around the PDF's link or, when the PDF is kept here, its file name. */
  message: (link: string) => string;
  /** The PDF's public link, or null when it could not be made (the caller has said why). */
  publicLink?: () => Promise<string | null>;
}

/** Whether sharing keeps the PDF on this machine, because no one else could open its link. */
export function sharesSavedFile(): boolean {
  return !linksReachOthers(readBackendSettings()?.url);
}

async function uploadedLink(document: DocumentRecord, settings: PdfSettings): Promise<string> {
  const bytes = await getDocumentPdfBytes(document, settings ?? {});
  return uploadDocumentPdf(bytes, pdfFileName(document));
}

export interface ShareOutcome {
  /** Whether the channel was opened with the message; not when the user cancelled the save. */
  opened: boolean;
  notice: string | null;
}

/**
 * Opens WhatsApp or the mail program with the message and the document's PDF: a link to it
 * where others can open one, else the PDF kept on this machine for the user to attach.
 */
export async function shareDocument(share: DocumentShare): Promise<ShareOutcome> {
  const { channel, document, settings, client, message } = share;
  if (sharesSavedFile()) {
    const bridge = desktopBridge();
    const notice = await shareSavedPdf({
      files: files(),
      composeEmail: bridge ? (draft) => bridge.composeEmail(draft) : undefined,
      channel,
      document,
      bytes: () => getDocumentPdfBytes(document, settings ?? {}),
      fileName: pdfFileName(document),
      message,
      phone: client?.phone,
      email: client?.email,
    });
    return { opened: notice !== null, notice };
  }
  const link = share.publicLink ? await share.publicLink() : await uploadedLink(document, settings);
  if (!link) return { opened: false, notice: null };
  files().openLink(
    channel === "whatsapp"
      ? whatsappLink(client?.phone, message(link))
      : mailtoLink(document, client?.email, message(link)),
  );
  return { opened: true, notice: null };
}
