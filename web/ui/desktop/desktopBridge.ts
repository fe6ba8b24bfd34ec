import type { FileFilter } from "./shell/dialog";
import * as shellDialog from "./shell/dialog";
import * as shellEvent from "./shell/event";
import * as shellFs from "./shell/fs";
import type { EmailDraft } from "./shell/opener";
import * as shellOpener from "./shell/opener";
import * as shellPath from "./shell/path";

export type { EmailDraft, FileFilter };

export type PdfData = Uint8Array | ArrayBuffer | ArrayBufferView | ArrayLike<number>;

export type SaveResult =
  { canceled: true } | { canceled: false; filePath: string; fileName: string };
export type OpenResult =
  { canceled: true } | { canceled: false; filePath: string; fileName: string; contents: string };
export interface PrintResult {
  ok: true;
  filePath: string;
}

export interface DesktopBridge {
  readonly isDesktop: true;
  onMenuCommand(handler: (command: string) => void): () => void;
  savePdf(options?: { defaultPath?: string; data?: PdfData }): Promise<SaveResult>;
  saveFile(options?: {
    defaultPath?: string;
    contents?: string;
    title?: string;
    filters?: FileFilter[];
  }): Promise<SaveResult>;
  openFile(options?: { title?: string; filters?: FileFilter[] }): Promise<OpenResult>;
  openExternal(url: string): Promise<void>;
  /** A new message in the user's mail program with a saved file attached; false if it cannot. */
  composeEmail(draft: EmailDraft): Promise<boolean>;
  printPdf(options?: { data?: PdfData; fileName?: string }): Promise<PrintResult>;
}

declare global {
  interface Window {
    corvaneDesktop?: DesktopBridge;
  }
}

export const MENU_COMMAND_EVENT = "desktop-menu-command";
const DEFAULT_PDF_NAME = "Corvane-document.pdf";
const DEFAULT_PRINT_NAME = "Corvane-print.pdf";
const DEFAULT_BACKUP_NAME = "corvane-backup.json";
const PDF_FILTERS: FileFilter[] = [{ name: "PDF Documents", extensions: ["pdf"] }];
const BACKUP_FILTERS: FileFilter[] = [{ name: "Corvane Backup", extensions: ["json"] }];

/** The last part of a path, with backslashes read as slashes; "" for an empty or missing path. */
export function fileNameOfPath(path: string | null | undefined): string {
  if (!path) return "";
  return path.replace(/\\/g, "/").split("/").pop() ?? "";
}

/** Every character other than an ASCII letter, digit, ".", "_" or "-" becomes "_", one for one. */
export function safePrintName(fileName: string | null | undefined): string {
  return (fileName ? fileName : DEFAULT_PRINT_NAME).replace(/[^A-Za-z0-9._-]/g, "_");
}

/** A byte array is used as it is; anything else is copied into a new one. */
export function toBytes(data: PdfData | null | undefined): Uint8Array {
  if (data instanceof Uint8Array) return data;
  if (data == null) return new Uint8Array(0);
  if (data instanceof ArrayBuffer) return new Uint8Array(data.slice(0));
  if (ArrayBuffer.isView(data)) {
    return new Uint8Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength));
  }
  return Uint8Array.from(data);
}

function textOrDefault(text: string | null | undefined, fallback: string): string {
  return text ? text : fallback;
}

/** True when the shell has placed its page-side call interface on the window. */
export function isInsideShell(): boolean {
  return typeof window !== "undefined" && window.__CORVANE_SHELL__ != null;
}

interface ShellServices {
  dialog: typeof import("./shell/dialog");
  fs: typeof import("./shell/fs");
  event: typeof import("./shell/event");
  opener: typeof import("./shell/opener");
  loadPath: () => Promise<typeof import("./shell/path")>;
}

function createDesktopBridge({
  dialog,
  fs,
  event,
  opener,
  loadPath,
}: ShellServices): DesktopBridge {
  return {
    isDesktop: true,

    onMenuCommand(handler) {
      let ended = false;
      let stopListening: (() => void) | null = null;
      event
        .listen(MENU_COMMAND_EVENT, (payload) => {
          if (!ended) handler(String(payload));
        })
        .then((stop) => {
          if (ended) stop();
          else stopListening = stop;
        })
        .catch(() => {
          // Without the listening there are no menu commands; nothing else depends on it.
        });
      return () => {
        ended = true;
        stopListening?.();
        stopListening = null;
      };
    },

    async savePdf(options = {}) {
      const filePath = await dialog.save({
        defaultPath: textOrDefault(options.defaultPath, DEFAULT_PDF_NAME),
        filters: PDF_FILTERS,
      });
      if (filePath == null) return { canceled: true };
      await fs.writeFile(filePath, toBytes(options.data));
      return { canceled: false, filePath, fileName: fileNameOfPath(filePath) };
    },

    async saveFile(options = {}) {
      const filePath = await dialog.save({
        title: textOrDefault(options.title, "Save File"),
        defaultPath: textOrDefault(options.defaultPath, DEFAULT_BACKUP_NAME),
        filters: options.filters ?? BACKUP_FILTERS,
      });
      if (filePath == null) return { canceled: true };
      await fs.writeTextFile(filePath, options.contents ?? "");
      return { canceled: false, filePath, fileName: fileNameOfPath(filePath) };
    },

    async openFile(options = {}) {
      const chosen = await dialog.open({
        title: textOrDefault(options.title, "Open File"),
        multiple: false,
        directory: false,
        filters: options.filters ?? BACKUP_FILTERS,
      });
      const filePath = Array.isArray(chosen) ? chosen[0] : chosen;
      if (filePath == null) return { canceled: true };
      const contents = await fs.readTextFile(filePath);
      return { canceled: false, filePath, fileName: fileNameOfPath(filePath), contents };
    },

    async openExternal(url) {
      await opener.openUrl(url);
    },

    composeEmail: (draft) => opener.composeEmail(draft),

    async printPdf(options = {}) {
      const name = safePrintName(options.fileName);
      await fs.writeTempFile(name, toBytes(options.data));
      const path = await loadPath();
      const filePath = await path.join(await path.tempDir(), name);
      await opener.openPath(filePath);
      return { ok: true, filePath };
    },
  };
}

/**
 * Installs `window.corvaneDesktop` inside the shell; a failure leaves it absent. The shell's
 * modules are a few kilobytes and come with the start script, so that the page does not wait
 * for one more fetch before it first draws.
 */
export function installDesktopBridge(): void {
  if (!isInsideShell() || window.corvaneDesktop) return;
  try {
    window.corvaneDesktop = createDesktopBridge({
      dialog: shellDialog,
      fs: shellFs,
      event: shellEvent,
      opener: shellOpener,
      loadPath: async () => shellPath,
    });
  } catch {
    // Callers test for the bridge and take their browser fallbacks.
  }
}
