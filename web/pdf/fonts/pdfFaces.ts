import chineseCoverage from "@fontsource/noto-sans-sc/files/noto-sans-sc-chinese-simplified-400-normal.woff?coverage";
import robotoCoverage from "pdfmake/build/fonts/Roboto/Roboto-Regular.ttf?coverage";
import { type Coverage, decodeCoverage } from "./coverage";

/** A font file as a data link, fetched only when a document needs it. */
type FontFile = () => Promise<string>;

export interface FallbackFace {
  family: string;
  coverage: Coverage;
  regular: FontFile;
  /** Without its own bold, bold text is drawn in the regular face. */
  bold?: FontFile;
}

export const ROBOTO_COVERAGE = decodeCoverage(robotoCoverage);

// Noto Sans comes as one file per group of letters; these are tried in this order.
const NOTO_SANS_GROUPS = [
  "latin-ext",
  "vietnamese",
  "latin",
  "greek",
  "greek-ext",
  "cyrillic",
  "cyrillic-ext",
];
const NOTO_SANS_FILES = import.meta.glob<string>(
  "/node_modules/@fontsource/noto-sans/files/noto-sans-{latin,latin-ext,vietnamese,greek,greek-ext,cyrillic,cyrillic-ext}-{400,700}-normal.woff",
  { query: "?inline", import: "default" },
);
const NOTO_SANS_COVERAGE = import.meta.glob<string>(
  "/node_modules/@fontsource/noto-sans/files/noto-sans-{latin,latin-ext,vietnamese,greek,greek-ext,cyrillic,cyrillic-ext}-400-normal.woff",
  { query: "?coverage", import: "default", eager: true },
);

function notoSans(group: string): FallbackFace {
  const file = (weight: number) =>
    `/node_modules/@fontsource/noto-sans/files/noto-sans-${group}-${weight}-normal.woff`;
  const found = (path: string) => {
    const loader = NOTO_SANS_FILES[path];
    if (!loader) throw new Error(`The page was built without ${path}`);
    return loader;
  };
  return {
    family: `NotoSans-${group}`,
    coverage: decodeCoverage(NOTO_SANS_COVERAGE[file(400)] ?? ""),
    regular: found(file(400)),
    bold: found(file(700)),
  };
}

/**
 * The faces that draw what Roboto cannot, tried in this order. They are WOFF files: the PDF
 * writer cannot cut a subset out of WOFF2's composite glyphs. Chinese is the common-use set of
 * simplified characters (about 7,900, 1.5 MB), in one weight to keep the program small.
 */
export const FALLBACK_FACES: readonly FallbackFace[] = [
  ...NOTO_SANS_GROUPS.map(notoSans),
  {
    family: "NotoSansSC",
    coverage: decodeCoverage(chineseCoverage),
    regular: async () =>
      (
        await import(
          "@fontsource/noto-sans-sc/files/noto-sans-sc-chinese-simplified-400-normal.woff?inline"
        )
      ).default,
  },
];
