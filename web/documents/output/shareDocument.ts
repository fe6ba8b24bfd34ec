import { readBackendSettings } from "../../data/backendSettings";
import { uploadDocumentPdf } from "../../data/uploadDocumentPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { getDocumentPdfBytes, pdfFileName } from "../../pdf/pdfDelivery";
import { desktopBridge, files } from "../../ui/files";
import type { DocumentRecord } from "../model/documentRecord";
import { mailSubject, mailtoLink, whatsappLink } from "./shareLinks";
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

export interface ShareOutcome {
  /** Whether the channel was opened with the message; not when the user cancelled the save. */
  opened: boolean;
  notice: string | null;
}

/** A PDF to send: the name of its file, the subject of an e-mail about it, and its bytes. */
export interface SharedPdf {
  fileName: string;
  subject: string;
  bytes: () => Promise<Uint8Array>;
}

export interface PdfShare extends Omit<DocumentShare, "document" | "settings"> {
  pdf: SharedPdf;
}

/**
 * Opens WhatsApp or the mail program with the message and the PDF: a link to it where others
 * can open one, else the PDF kept on this machine for the user to attach.
 */
export async function sharePdf(share: PdfShare): Promise<ShareOutcome> {
  const { channel, pdf, client, message } = share;
  if (sharesSavedFile()) {
    const bridge = desktopBridge();
    const notice = await shareSavedPdf({
      files: files(),
      composeEmail: bridge ? (draft) => bridge.composeEmail(draft) : undefined,
      channel,
      subject: pdf.subject,
      bytes: pdf.bytes,
      fileName: pdf.fileName,
      message,
      phone: client?.phone,
      email: client?.email,
    });
    return { opened: notice !== null, notice };
  }
  const link = share.publicLink
    ? await share.publicLink()
    : await uploadDocumentPdf(await pdf.bytes(), pdf.fileName);
  if (!link) return { opened: false, notice: null };
  files().openLink(
    channel === "whatsapp"
      ? whatsappLink(client?.phone, message(link))
      : mailtoLink(pdf.subject, client?.email, message(link)),
  );
  return { opened: true, notice: null };
}

/** Shares the document's PDF, as sharePdf does. */
export function shareDocument({ document, settings, ...share }: DocumentShare) {
  return sharePdf({
    ...share,
    pdf: {
      fileName: pdfFileName(document),
      subject: mailSubject(document),
      bytes: () => getDocumentPdfBytes(document, settings ?? {}),
    },
  });
}
