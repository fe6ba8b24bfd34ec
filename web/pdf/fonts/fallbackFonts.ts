import type { PdfMake } from "../loadPdfMake";
import type { Block, BlockNode } from "../pdfTypes";
import { FALLBACK_FACES, type FallbackFace, ROBOTO_COVERAGE } from "./pdfFaces";
import { type Face, mapTexts, splitRuns, surveyText } from "./textRuns";
import { woffToSfnt } from "./woffToSfnt";

const FACES: readonly Face[] = [{ family: "", coverage: ROBOTO_COVERAGE }, ...FALLBACK_FACES];
const A4 = { width: 595.28, height: 841.89 };

export interface PrintableDefinition {
  definition: BlockNode;
  /** The characters that no bundled font draws; they print as empty boxes. */
  undrawable: string[];
}

// The page-wide parts are drawn page by page; the first page's shows what they print.
const PAGE_PARTS = {
  header: (part: (...args: unknown[]) => Block) => part(1, 1, A4),
  footer: (part: (...args: unknown[]) => Block) => part(1, 1, A4),
  background: (part: (...args: unknown[]) => Block) => part(1, A4),
} as const;

function eachText(definition: BlockNode, visit: (text: string) => void): void {
  const collect = (text: string) => {
    visit(text);
    return text;
  };
  mapTexts(definition.content as Block, collect);
  for (const [key, sample] of Object.entries(PAGE_PARTS)) {
    const part = definition[key];
    if (typeof part === "function") mapTexts(sample(part as () => Block), collect);
    else if (part) mapTexts(part as Block, collect);
  }
}

const registered = new Map<string, Promise<void>>();

const BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const BASE64_VALUES = new Uint8Array(128);
for (let digit = 0; digit < 64; digit++) BASE64_VALUES[BASE64_DIGITS.charCodeAt(digit)] = digit;

/**
 * The bytes of a base64 data link. atob and a per-character copy took over a second for the
 * Chinese face on a busy machine, this loop a twentieth of that.
 */
function dataLinkBytes(link: string): Uint8Array {
  const digits = link.slice(link.indexOf(",") + 1).replace(/=+$/, "");
  const bytes = new Uint8Array(Math.floor((digits.length * 3) / 4));
  let filled = 0;
  let bits = 0;
  let value = 0;
  for (let index = 0; index < digits.length; index++) {
    value = ((value << 6) | (BASE64_VALUES[digits.charCodeAt(index) & 127] as number)) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[filled++] = (value >> bits) & 0xff;
    }
  }
  return bytes;
}

async function unpacked(file: () => Promise<string>): Promise<Uint8Array> {
  return woffToSfnt(dataLinkBytes(await file()));
}

/** Fetches a face's files once and names them to the writer. */
function register(pdfMake: PdfMake, face: FallbackFace): Promise<void> {
  let loading = registered.get(face.family);
  if (!loading) {
    const files = face.bold ? [face.regular, face.bold] : [face.regular];
    loading = Promise.all(files.map(unpacked)).then(([regular, bold]) => {
      const regularFile = `${face.family}-Regular.ttf`;
      const boldFile = bold ? `${face.family}-Bold.ttf` : regularFile;
      pdfMake.addVirtualFileSystem({
        [regularFile]: { data: regular as Uint8Array },
        ...(bold && { [boldFile]: { data: bold } }),
      });
      pdfMake.fonts[face.family] = {
        normal: regularFile,
        bold: boldFile,
        italics: regularFile,
        bolditalics: boldFile,
      };
    });
    registered.set(face.family, loading);
    loading.catch(() => registered.delete(face.family));
  }
  return loading;
}

/**
 * The document with every text that Roboto cannot draw set in a face that can. Only the faces
 * a document uses are fetched; a document in Roboto's letters is returned as it was.
 */
export async function withFallbackFonts(
  pdfMake: PdfMake,
  definition: BlockNode,
): Promise<PrintableDefinition> {
  const used = new Set<number>();
  const missing = new Set<string>();
  eachText(definition, (text) => surveyText(text, FACES, used, missing));
  used.delete(0);
  if (used.size === 0) return { definition, undrawable: [...missing] };
  await Promise.all(
    [...used].map((index) => register(pdfMake, FALLBACK_FACES[index - 1] as FallbackFace)),
  );
  const split = (text: string) => splitRuns(text, FACES);
  const printable: BlockNode = {
    ...definition,
    content: mapTexts(definition.content as Block, split),
  };
  for (const key of Object.keys(PAGE_PARTS)) {
    const part = definition[key];
    if (typeof part === "function")
      printable[key] = (...args: unknown[]) => mapTexts(part(...args), split);
    else if (part) printable[key] = mapTexts(part as Block, split);
  }
  return { definition: printable, undrawable: [...missing] };
}
