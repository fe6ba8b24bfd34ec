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

/** The usual message: the greeting, then the PDF's link or file name on a line of its own. */
export const greetingWithLink = (greeting: string) => (link: string) => `${greeting}\n${link}`;

/** WhatsApp's click-to-chat link; without digits in the phone the user picks the chat. */
export function whatsappLink(phone: string | null | undefined, message: string) {
  const digits = (phone ?? "").replace(/\D/g, "");
  return `https://wa.me/${digits}?text=${encodeURIComponent(message)}`;
}

/** "<type> <number>", as an e-mail's subject. */
export function mailSubject(document: DocumentRecord): string {
  const number = document.document_number ? ` ${document.document_number}` : "";
  return `${document.type || "Document"}${number}`;
}

export function mailtoLink(
  subject: string,
  email: string | null | undefined,
  message: string,
): string {
  return `mailto:${email ?? ""}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(message)}`;
}
