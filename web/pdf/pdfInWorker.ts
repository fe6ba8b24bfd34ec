import type { DocumentRecord } from "../documents/model/documentRecord";
import type { PdfSettings } from "./pdfContext";
import { type PdfOutput, type WrittenPdf, writePdf } from "./writePdf";

export interface PdfRequest {
  id: number;
  output: PdfOutput;
  document: DocumentRecord;
  settings: PdfSettings;
}

export type PdfAnswer = ({ id: number } & WrittenPdf) | { id: number; error: string };

const writeHere = ({ output, document, settings }: PdfRequest) =>
  writePdf(output, document, settings);

interface Waiting {
  request: PdfRequest;
  resolve: (written: WrittenPdf) => void;
  reject: (error: Error) => void;
}

// Undefined until the first PDF; null once the page cannot start a worker (none in this page, or
// its script failed to load), and every PDF is then written in the page.
let worker: Worker | null | undefined;
const waiting = new Map<number, Waiting>();
let lastId = 0;

function giveUp(): void {
  worker?.terminate();
  worker = null;
  const stranded = [...waiting.values()];
  waiting.clear();
  for (const { request, resolve, reject } of stranded) writeHere(request).then(resolve, reject);
}

function startWorker(): Worker | null {
  if (typeof Worker === "undefined") return null;
  try {
    return new Worker(new URL("./pdfWorker.ts", import.meta.url), { type: "module" });
  } catch {
    return null;
  }
}

function pdfWorker(): Worker | null {
  if (worker !== undefined) return worker;
  worker = startWorker();
  if (!worker) return null;
  worker.onmessage = ({ data }: MessageEvent<PdfAnswer>) => {
    const answered = waiting.get(data.id);
    if (!answered) return;
    waiting.delete(data.id);
    if ("error" in data) answered.reject(new Error(data.error));
    else answered.resolve(data);
  };
  // The worker catches every failure of a build, so an error here means it could not run at all.
  worker.onerror = (event) => {
    event.preventDefault();
    giveUp();
  };
  return worker;
}

function write(output: PdfOutput, document: DocumentRecord, settings: PdfSettings) {
  const request: PdfRequest = { id: ++lastId, output, document, settings };
  const writer = pdfWorker();
  return new Promise<WrittenPdf>((resolve, reject) => {
    if (writer) {
      try {
        writer.postMessage(request);
        waiting.set(request.id, { request, resolve, reject });
        return;
      } catch {
        // Something in the document that cannot be copied to the worker: it is written here.
      }
    }
    writeHere(request).then(resolve, reject);
  });
}

// A document's PDF is written in a worker where the page can start one and in the page otherwise,
// with the same result and the same failures either way.

/** The PDF as a data link for a preview, with the characters it cannot draw. */
export async function writePdfLink(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<{ link: string; undrawable: string[] }> {
  const { pdf, undrawable } = await write("link", document, settings);
  return { link: pdf as string, undrawable };
}

/** The PDF's bytes, for a file. */
export async function writePdfBytes(
  document: DocumentRecord,
  settings: PdfSettings,
): Promise<Uint8Array> {
  return (await write("bytes", document, settings)).pdf as Uint8Array;
}
