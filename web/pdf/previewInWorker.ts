import type { DocumentRecord } from "../documents/model/documentRecord";
import { buildDocumentPdf } from "./buildDocumentPdf";
import type { PdfSettings } from "./pdfContext";

export interface PreviewRequest {
  id: number;
  document: DocumentRecord;
  settings: PdfSettings;
}

export type PreviewAnswer =
  { id: number; link: string; undrawable: string[] } | { id: number; error: string };

export interface PreviewLink {
  link: string;
  undrawable: string[];
}

async function buildHere(document: DocumentRecord, settings: PdfSettings): Promise<PreviewLink> {
  const pdf = await buildDocumentPdf(document, settings);
  return { link: await pdf.getDataUrl(), undrawable: pdf.undrawable };
}

interface Waiting {
  request: PreviewRequest;
  resolve: (preview: PreviewLink) => void;
  reject: (error: Error) => void;
}

// Undefined until the first preview; null once the page cannot start one (no workers, or the
// worker's script failed to load), and every preview is then built in the page.
let worker: Worker | null | undefined;
const waiting = new Map<number, Waiting>();
let lastId = 0;

function giveUp(): void {
  worker?.terminate();
  worker = null;
  const stranded = [...waiting.values()];
  waiting.clear();
  for (const { request, resolve, reject } of stranded)
    buildHere(request.document, request.settings).then(resolve, reject);
}

function startWorker(): Worker | null {
  if (typeof Worker === "undefined") return null;
  try {
    return new Worker(new URL("./previewWorker.ts", import.meta.url), { type: "module" });
  } catch {
    return null;
  }
}

function previewWorker(): Worker | null {
  if (worker !== undefined) return worker;
  worker = startWorker();
  if (!worker) return null;
  worker.onmessage = ({ data }: MessageEvent<PreviewAnswer>) => {
    const answered = waiting.get(data.id);
    if (!answered) return;
    waiting.delete(data.id);
    if ("error" in data) answered.reject(new Error(data.error));
    else answered.resolve({ link: data.link, undrawable: data.undrawable });
  };
  // The worker catches every failure of a build, so an error here means it could not run at all.
  worker.onerror = (event) => {
    event.preventDefault();
    giveUp();
  };
  return worker;
}

/**
 * The preview's data link, built in a worker where the page can start one and in the page
 * otherwise, with the same result and the same failures either way.
 */
export function previewLink(document: DocumentRecord, settings: PdfSettings): Promise<PreviewLink> {
  const builder = previewWorker();
  if (!builder) return buildHere(document, settings);
  return new Promise((resolve, reject) => {
    const request = { id: ++lastId, document, settings };
    try {
      builder.postMessage(request);
    } catch {
      // Something in the document that cannot be copied to the worker: build it here.
      buildHere(document, settings).then(resolve, reject);
      return;
    }
    waiting.set(request.id, { request, resolve, reject });
  });
}
