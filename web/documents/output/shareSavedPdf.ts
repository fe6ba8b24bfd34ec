import type { DesktopBridge } from "../../ui/desktop/desktopBridge";
import type { Files } from "../../ui/files";
import { mailtoLink, whatsappLink } from "./shareLinks";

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
  files: Pick<Files, "savePdf" | "openLink">;
  /** The desktop's mail program, which can take the saved file as an attachment. */
  composeEmail?: DesktopBridge["composeEmail"];
  channel: ShareChannel;
  /** The e-mail's subject. */
  subject: string;
  bytes: () => Promise<Uint8Array>;
  fileName: string;
  /** The text sent, around the saved file's name. */
  message: (fileName: string) => string;
  phone?: string | null;
  email?: string | null;
}

/**
 * Keeps the PDF on this machine (the desktop's save dialog, or the browser's download), then
 * opens the channel with the message, for the user to send with the file: the desktop's mail
 * program gets it attached where the system allows. Resolves with the notice that says what
 * happened, or null when the user cancelled the save.
 */
export async function shareSavedPdf(share: SavedPdfShare): Promise<string | null> {
  const { files, subject, message, email } = share;
  const kept = await files.savePdf(share.fileName, share.bytes);
  if (kept.canceled) return null;
  // A browser's download tells the page neither its folder nor a name of its own.
  const saved = "filePath" in kept ? kept : null;
  const fileName = saved?.fileName ?? share.fileName;
  const done = saved ? `Saved ${fileName}` : `Downloaded ${fileName}`;
  if (share.channel === "whatsapp") {
    files.openLink(whatsappLink(share.phone, message(fileName)));
    return `${done}: attach it to the WhatsApp message`;
  }
  if (saved && share.composeEmail) {
    const attached = await share
      .composeEmail({
        to: email ?? "",
        subject,
        body: message(fileName),
        attachment: saved.filePath,
      })
      .catch(() => false);
    if (attached) return `${done} and attached it to a new e-mail`;
  }
  const request = saved
    ? `[Attach ${saved.filePath} before sending]`
    : `[Attach ${fileName} from your downloads before sending]`;
  files.openLink(mailtoLink(subject, email, `${message(fileName)}\n\n${request}`));
  return `${done}: attach it to the e-mail`;
}
