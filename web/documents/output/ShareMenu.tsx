import { Link2, Loader2, Mail, MessageCircle, Share2 } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { uploadDocumentPdf } from "../../data/uploadDocumentPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { getDocumentPdfBytes, pdfFileName } from "../../pdf/pdfDelivery";
import { desktopBridge } from "../../ui/files";
import { useToast } from "../../ui/toasts";
import { IconTile } from "../../ui/widgets/IconTile";
import { withNotice } from "../../ui/withNotice";
import type { DocumentRecord } from "../model/documentRecord";
import { type ShareClient, shareDocument, sharesSavedFile } from "./shareDocument";
import { greetingWithLink, shareGreeting } from "./shareLinks";
import type { ShareChannel } from "./shareSavedPdf";
import { useOutsidePress } from "./useOutsidePress";

const COPIED_FOR_MS = 2000;

/**
 * Shares a public link to the document's PDF by WhatsApp or e-mail, or copies it. With a backend
 * on this machine, whose links no one else could open, it keeps the PDF instead (the desktop's
 * save dialog, or the browser's download) and opens the channel for the user to send it.
 */
export function ShareMenu({
  document,
  settings,
  client,
  variant = "quiet",
  askFirst,
}: {
  document: DocumentRecord;
  settings: PdfSettings;
  client: ShareClient | null | undefined;
  variant?: "quiet" | "prominent";
  /** Asked before the menu opens, which it does once `open` is called, if ever. */
  askFirst?: (open: () => void) => void;
}) {
  const showToast = useToast();
  const [open, setOpen] = useState(false);
  const [working, setWorking] = useState(false);
  const [copied, setCopied] = useState(false);
  // The link made first is kept for the life of the menu, so that one menu uploads one file.
  const shareLink = useRef<string | null>(null);
  // Once issued, the document is another file, under its issued number.
  // biome-ignore lint/correctness/useExhaustiveDependencies: the link is dropped when the document is issued
  useEffect(() => {
    shareLink.current = null;
  }, [document.issued_at]);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useOutsidePress(root, open, close);
  const bridge = desktopBridge();
  const sharesFile = sharesSavedFile();

  async function obtainLink(): Promise<string | null> {
    if (shareLink.current) return shareLink.current;
    setWorking(true);
    shareLink.current = await withNotice(
      showToast,
      async () =>
        uploadDocumentPdf(
          await getDocumentPdfBytes(document, settings ?? {}),
          pdfFileName(document),
        ),
      { failed: "Share failed" },
    );
    setWorking(false);
    return shareLink.current;
  }

  async function shareBy(channel: ShareChannel) {
    setWorking(true);
    const shared = await withNotice(
      showToast,
      () =>
        shareDocument({
          channel,
          document,
          settings,
          client,
          message: greetingWithLink(shareGreeting(document, settings)),
          publicLink: obtainLink,
        }),
      { done: ({ notice }) => notice ?? null, failed: "Share failed" },
    );
    // A link that could not be made leaves the menu open; its failure was announced.
    if (shared && (shared.opened || sharesFile)) setOpen(false);
    setWorking(false);
  }

  async function copyLink() {
    const link = await obtainLink();
    if (!link) return;
    const copiedLink = await withNotice(showToast, () => navigator.clipboard.writeText(link), {
      done: "Link copied to clipboard",
      failed: () => "Could not copy link",
    });
    if (copiedLink === null) return;
    setCopied(true);
    setTimeout(() => setCopied(false), COPIED_FOR_MS);
  }

  const entries = [
    {
      label: "WhatsApp",
      colour: "#25D366",
      hint: client?.phone || "no number on file",
      Icon: MessageCircle,
      action: () => shareBy("whatsapp"),
    },
    {
      label: "Email",
      colour: "#2563EB",
      hint: client?.email || "no email on file",
      Icon: Mail,
      action: () => shareBy("email"),
    },
    {
      label: copied ? "Copied!" : "Copy Link",
      colour: "#6B7280",
      hint: null,
      Icon: Link2,
      action: copyLink,
    },
  ].filter((entry) => !sharesFile || entry.action !== copyLink);

  return (
    <div ref={root} style={{ position: "relative", display: "inline-block" }}>
      <button
        type="button"
        className={variant === "prominent" ? "btn btn-primary" : "btn btn-ghost btn-sm"}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => {
          if (open) setOpen(false);
          else if (askFirst) askFirst(() => setOpen(true));
          else setOpen(true);
        }}
      >
        {working ? <Loader2 size={14} className="spin" /> : <Share2 size={14} />}
        Share
      </button>
      {open && (
        <div
          role="menu"
          aria-label="Share Document"
          style={{
            position: "absolute",
            top: "calc(100% + 6px)",
            right: 0,
            width: 260,
            zIndex: 50,
            padding: 8,
            borderRadius: 12,
            background: "var(--surface)",
            border: "1px solid var(--border)",
            boxShadow: "var(--shadow-lg)",
            animation: "fadeIn 0.12s ease-out",
          }}
        >
          <div
            style={{ fontSize: 13, fontWeight: 700, color: "var(--text-1)", padding: "4px 8px" }}
          >
            Share Document
          </div>
          {entries.map(({ label, colour, hint, Icon, action }) => (
            <button
              key={colour}
              type="button"
              role="menuitem"
              disabled={working}
              onClick={() => void action()}
              style={{
                display: "flex",
                alignItems: "center",
                gap: 10,
                width: "100%",
                padding: "8px",
                border: "none",
                borderRadius: 8,
                background: "transparent",
                cursor: working ? "wait" : "pointer",
                textAlign: "left",
                fontFamily: "var(--font-sans)",
              }}
            >
              <IconTile icon={Icon} colour={colour} size={30} iconSize={15} radius={8} tint={12} />
              <span style={{ display: "flex", flexDirection: "column" }}>
                <span style={{ fontSize: 13, fontWeight: 600, color: "var(--text-1)" }}>
                  {label}
                </span>
                {hint && <span style={{ fontSize: 11.5, color: "var(--text-3)" }}>{hint}</span>}
              </span>
            </button>
          ))}
          <div style={{ fontSize: 11, color: "var(--text-3)", padding: "6px 8px 2px" }}>
            {!sharesFile
              ? "Creates a shareable link to the PDF."
              : bridge
                ? "Saves the PDF for you to send."
                : "Downloads the PDF for you to send."}
          </div>
        </div>
      )}
    </div>
  );
}
