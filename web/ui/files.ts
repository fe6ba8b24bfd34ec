import type { DesktopBridge, FileFilter, SaveResult } from "./desktop/desktopBridge";

/** A file offered to keep was cancelled in the desktop's dialog, or saved (named where known). */
export type KeptFile = SaveResult | { canceled: false };

export interface TextFile {
  name: string;
  text: string;
  /** The media type of the browser's download. */
  type: string;
  /** The desktop's save dialog. */
  title?: string;
  filters?: FileFilter[];
}

/**
 * Files in and out of the page. The desktop window has no downloads or file inputs of its own,
 * so there the shell's dialogs take the files; a plain browser downloads them and picks them
 * with a file input.
 */
export interface Files {
  saveText(file: TextFile): Promise<KeptFile>;
  savePdf(name: string, bytes: () => Promise<Uint8Array>): Promise<KeptFile>;
  /** The text of a file the user picks, or null when none is picked. */
  openText(options: { title: string; accept: string }): Promise<string | null>;
  /** Opens a link with the system's program for it, or in a new browser window. */
  openLink(url: string): void;
}

/** The shell's bridge inside the desktop program; null in a plain browser. */
export function desktopBridge(): DesktopBridge | null {
  return (typeof window === "undefined" ? undefined : window.corvaneDesktop) ?? null;
}

function browserDownload(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function browserChoice(accept: string): Promise<string | null> {
  return new Promise((resolve, reject) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => {
      const file = input.files?.[0];
      if (!file) resolve(null);
      else file.text().then(resolve, reject);
    });
    input.addEventListener("cancel", () => resolve(null));
    input.click();
  });
}

const BROWSER_FILES: Files = {
  async saveText({ name, text, type }) {
    browserDownload(new Blob([text], { type }), name);
    return { canceled: false };
  },
  async savePdf(name, bytes) {
    browserDownload(new Blob([(await bytes()) as BlobPart], { type: "application/pdf" }), name);
    return { canceled: false };
  },
  openText: ({ accept }) => browserChoice(accept),
  openLink(url) {
    window.open(url, "_blank", "noopener");
  },
};

function desktopFiles(bridge: DesktopBridge): Files {
  return {
    saveText: ({ name, text, title, filters }) =>
      bridge.saveFile({ defaultPath: name, contents: text, title, filters }),
    async savePdf(name, bytes) {
      return bridge.savePdf({ defaultPath: name, data: await bytes() });
    },
    async openText({ title }) {
      const result = await bridge.openFile({ title });
      return result.canceled ? null : (result.contents ?? null);
    },
    openLink(url) {
      void bridge.openExternal(url);
    },
  };
}

/** The desktop's way with files inside the desktop program, else the browser's. */
export function files(): Files {
  const bridge = desktopBridge();
  return bridge ? desktopFiles(bridge) : BROWSER_FILES;
}

/** Offers CSV text as a file; false when the user cancelled, so that callers announce only a file that exists. */
export async function downloadCsv(text: string, fileName: string): Promise<boolean> {
  const kept = await files().saveText({
    name: fileName,
    text,
    type: "text/csv;charset=utf-8;",
    filters: [{ name: "CSV", extensions: ["csv"] }],
  });
  return !kept.canceled;
}
