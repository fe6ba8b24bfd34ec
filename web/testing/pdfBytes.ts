import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { DocumentRecord } from "../documents/model/documentRecord";
import { buildDocumentPdf } from "../pdf/buildDocumentPdf";
import type { PdfSettings } from "../pdf/pdfContext";

const folder = mkdtempSync(join(tmpdir(), "corvane-pdf-"));
let counter = 0;

export interface ReadPdf {
  path: string;
  text: string;
  info: Record<string, string>;
  fonts: string;
}

/** Builds a PDF, writes it to a temporary file and reads it back with poppler's tools. */
export async function buildAndRead(
  document: DocumentRecord,
  settings: PdfSettings,
  name = `document-${++counter}`,
): Promise<ReadPdf> {
  const bytes = await (await buildDocumentPdf(document, settings)).getBuffer();
  const path = join(folder, `${name}.pdf`);
  writeFileSync(path, bytes);
  const run = (tool: string, ...args: string[]) =>
    execFileSync(tool, [...args, path], { encoding: "utf8" });
  const info: Record<string, string> = {};
  for (const line of run("pdfinfo").split("\n")) {
    const colon = line.indexOf(":");
    if (colon > 0) info[line.slice(0, colon)] = line.slice(colon + 1).trim();
  }
  return {
    path,
    text: execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" }),
    info,
    fonts: run("pdffonts"),
  };
}
