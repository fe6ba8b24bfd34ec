import type { PdfSettings } from "../../pdf/pdfContext";
import type { DocumentRecord } from "../model/documentRecord";

/** "Hello <client>, here is your <type> <number> from <business>:" */
export function shareGreeting(document: DocumentRecord, settings: PdfSettings): string {
  const client = document.client_name ? ` ${document.client_name}` : "";
  const type = document.type ? document.type.toLowerCase() : "document";
  const number = document.document_number ? ` ${document.document_number}` : "";
  // An empty business name would read "from :", so it counts as none here.
  const business = settings?.business_name || "us";
  return `Hello${client}, here is your ${type}${number} from ${business}:`;
}

/** WhatsApp's click-to-chat link; without digits in the phone the user picks the chat. */
export function whatsappLink(phone: string | null | undefined, greeting: string, link: string) {
  const digits = (phone ?? "").replace(/\D/g, "");
  const text = encodeURIComponent(`${greeting}\n${link}`);
  return `https://wa.me/${digits}?text=${text}`;
}

/** "<type> <number>", as an e-mail's subject. */
export function mailSubject(document: DocumentRecord): string {
  const number = document.document_number ? ` ${document.document_number}` : "";
  return `${document.type || "Document"}${number}`;
}

export function mailtoLink(
  document: DocumentRecord,
  email: string | null | undefined,
  greeting: string,
  link: string,
): string {
  const subject = encodeURIComponent(mailSubject(document));
  const body = encodeURIComponent(`${greeting}\n${link}`);
  return `mailto:${email ?? ""}?subject=${subject}&body=${body}`;
}
