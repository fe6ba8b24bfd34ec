import type { Block, BlockNode } from "../pdfTypes";
import { type Coverage, covers } from "./coverage";

/** What to draw a text in: a font family, or "" for the text's own (inherited) font. */
export interface Face {
  family: string;
  coverage: Coverage;
}

/** A text for the writer: left as it was, or split into runs that name their fonts. */
type TextMap = (text: string) => string | Block[];

// The writer's nodes hold texts under "text" and further blocks under these keys and in a
// table's body; nothing else it draws carries text.
const BLOCK_LISTS = ["stack", "columns", "ul", "ol"] as const;
// Designs nest a few levels; anything deeper is not a document of ours.
const MAX_DEPTH = 40;

/** The same blocks with every text passed through `map`. */
export function mapTexts(block: Block, map: TextMap, depth = 0): Block {
  if (depth > MAX_DEPTH) throw new Error("The PDF content is nested too deeply");
  if (typeof block === "string") {
    const mapped = map(block);
    return typeof mapped === "string" ? mapped : { text: mapped };
  }
  if (Array.isArray(block)) return block.map((inner) => mapTexts(inner, map, depth + 1));
  if (block === null || typeof block !== "object") return block;
  const node: BlockNode = { ...block };
  if (typeof block.text === "string") node.text = map(block.text);
  else if (Array.isArray(block.text))
    node.text = block.text.flatMap((part: Block) =>
      typeof part === "string" ? map(part) : [mapTexts(part, map, depth + 1)],
    );
  for (const key of BLOCK_LISTS) {
    const list = block[key];
    if (Array.isArray(list)) node[key] = mapTexts(list, map, depth + 1);
  }
  const table = block.table as { body?: unknown } | undefined;
  if (table && Array.isArray(table.body))
    node.table = { ...table, body: mapTexts(table.body as Block[], map, depth + 1) };
  return node;
}

// Line breaks and joiners belong to the text around them, not to any one font.
const CONTROL = /^[\p{Cc}\p{Cf}\p{Variation_Selector}]$/u;
// Spaces and accents stay with the letters before them when that font draws them too.
const JOINING = /^[\p{M}\p{Zs}]$/u;
const ONLY_ASCII = /^\p{ASCII}*$/u;

/** The first face that draws a character, or -1 when none does. */
function faceIndex(faces: readonly Face[], codePoint: number): number {
  return faces.findIndex((face) => covers(face.coverage, codePoint));
}

/**
 * Adds to `used` the faces a text needs and to `missing` the characters that no face draws;
 * line breaks, joiners and variation selectors are never drawn and count for neither.
 */
export function surveyText(
  text: string,
  faces: readonly Face[],
  used: Set<number>,
  missing: Set<string>,
): void {
  if (ONLY_ASCII.test(text)) return;
  for (const character of text) {
    if (CONTROL.test(character)) continue;
    const index = faceIndex(faces, character.codePointAt(0) as number);
    if (index >= 0) used.add(index);
    else missing.add(character);
  }
}

/**
 * A text split into runs, each in the first face that draws its characters; faces[0] is the
 * text's own font. Characters no face draws stay with the run before them.
 */
export function splitRuns(text: string, faces: readonly Face[]): string | Block[] {
  if (ONLY_ASCII.test(text)) return text;
  const runs: { face: number; text: string }[] = [];
  for (const character of text) {
    const last = runs[runs.length - 1];
    const codePoint = character.codePointAt(0) as number;
    let face = faceIndex(faces, codePoint);
    const lastDraws = last !== undefined && covers((faces[last.face] as Face).coverage, codePoint);
    if (last && (face < 0 || CONTROL.test(character) || (JOINING.test(character) && lastDraws)))
      face = last.face;
    if (face < 0) face = 0;
    if (last?.face === face) last.text += character;
    else runs.push({ face, text: character });
  }
  if (runs.length === 1 && runs[0]?.face === 0) return text;
  return runs.map((run) =>
    run.face === 0 ? run.text : { text: run.text, font: (faces[run.face] as Face).family },
  );
}
