import type { DesktopBridge } from "../../ui/desktop/desktopBridge";
import type { DocumentRecord } from "../model/documentRecord";
import { mailSubject, mailtoLink, whatsappLink } from "./shareLinks";

// A backend on this machine serves its links to this machine only.
function isLoopback(host: string): boolean {
  return (
    host === "localhost" ||
    host.endsWith(".localhost") ||
    host === "[::1]" ||
    /^127\.\d+\.\d+\.\d+$/.test(host)
  );
}

/** Whether someone on another machine can open a link to the backend's stored files. */
export function linksReachOthers(backendUrl: string | null | undefined): boolean {
  if (!backendUrl) return true;
  try {
    return !isLoopback(new URL(backendUrl).hostname);
  } catch {
    return true;
  }
}

export type ShareChannel = "whatsapp" | "email";

export interface SavedPdfShare {
  bridge: Pick<DesktopBridge, "savePdf" | "composeEmail" | "openExternal">;
  channel: ShareChannel;
  document: DocumentRecord;
  bytes: Uint8Array;
  fileName: string;
  greeting: string;
  phone?: string | null;
  email?: string | null;
}

/**
 * Saves the PDF where the user chooses, then opens the channel with the message, for the user
 * to send with the file: the mail program gets it attached where the system allows. Resolves
 * with the notice that says what happened, or null when the user cancelled the save.
 */
export async function shareSavedPdf(share: SavedPdfShare): Promise<string | null> {
  const { bridge, document, greeting, email } = share;
  const saved = await bridge.savePdf({ defaultPath: share.fileName, data: share.bytes });
  if (saved.canceled) return null;
  const message = `${greeting}\n${saved.fileName}`;
  if (share.channel === "whatsapp") {
    await bridge.openExternal(whatsappLink(share.phone, greeting, saved.fileName));
    return `Saved ${saved.fileName}: attach it to the WhatsApp message`;
  }
  const attached = await bridge
    .composeEmail({
      to: email ?? "",
      subject: mailSubject(document),
      body: message,
      attachment: saved.filePath,
    })
    .catch(() => false);
  if (attached) return `Saved ${saved.fileName} and attached it to a new e-mail`;
  const request = `[Attach ${saved.filePath} before sending]`;
  await bridge.openExternal(
    mailtoLink(document, email, greeting, `${saved.fileName}\n\n${request}`),
  );
  return `Saved ${saved.fileName}: attach it to the e-mail`;
}
