import cyrillicCoverage from "@fontsource/noto-sans/files/noto-sans-cyrillic-400-normal.woff?coverage";
import cyrillicExtCoverage from "@fontsource/noto-sans/files/noto-sans-cyrillic-ext-400-normal.woff?coverage";
import greekCoverage from "@fontsource/noto-sans/files/noto-sans-greek-400-normal.woff?coverage";
import greekExtCoverage from "@fontsource/noto-sans/files/noto-sans-greek-ext-400-normal.woff?coverage";
import latinCoverage from "@fontsource/noto-sans/files/noto-sans-latin-400-normal.woff?coverage";
import latinExtCoverage from "@fontsource/noto-sans/files/noto-sans-latin-ext-400-normal.woff?coverage";
import vietnameseCoverage from "@fontsource/noto-sans/files/noto-sans-vietnamese-400-normal.woff?coverage";
import chineseCoverage from "@fontsource/noto-sans-sc/files/noto-sans-sc-chinese-simplified-400-normal.woff?coverage";
import robotoCoverage from "pdfmake/build/fonts/Roboto/Roboto-Regular.ttf?coverage";
import { type Coverage, decodeCoverage } from "./coverage";

/** A font file as a data link, fetched only when a document needs it. */
type FontFile = () => Promise<{ default: string }>;

export interface FallbackFace {
  family: string;
  coverage: Coverage;
  regular: FontFile;
  /** Without its own bold, bold text is drawn in the regular face. */
  bold?: FontFile;
}

export const ROBOTO_COVERAGE = decodeCoverage(robotoCoverage);

/**
 * The faces that draw what Roboto cannot, tried in this order. They are WOFF files: the PDF
 * writer cannot cut a subset out of WOFF2's composite glyphs. Chinese is the common-use set of
 * simplified characters (about 7,900, 1.5 MB), in one weight to keep the program small.
 */
export const FALLBACK_FACES: readonly FallbackFace[] = [
  {
    family: "NotoSansLatinExt",
    coverage: decodeCoverage(latinExtCoverage),
    regular: () => import("@fontsource/noto-sans/files/noto-sans-latin-ext-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-latin-ext-700-normal.woff?inline"),
  },
  {
    family: "NotoSansVietnamese",
    coverage: decodeCoverage(vietnameseCoverage),
    regular: () =>
      import("@fontsource/noto-sans/files/noto-sans-vietnamese-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-vietnamese-700-normal.woff?inline"),
  },
  {
    family: "NotoSansLatin",
    coverage: decodeCoverage(latinCoverage),
    regular: () => import("@fontsource/noto-sans/files/noto-sans-latin-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-latin-700-normal.woff?inline"),
  },
  {
    family: "NotoSansGreek",
    coverage: decodeCoverage(greekCoverage),
    regular: () => import("@fontsource/noto-sans/files/noto-sans-greek-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-greek-700-normal.woff?inline"),
  },
  {
    family: "NotoSansGreekExt",
    coverage: decodeCoverage(greekExtCoverage),
    regular: () => import("@fontsource/noto-sans/files/noto-sans-greek-ext-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-greek-ext-700-normal.woff?inline"),
  },
  {
    family: "NotoSansCyrillic",
    coverage: decodeCoverage(cyrillicCoverage),
    regular: () => import("@fontsource/noto-sans/files/noto-sans-cyrillic-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-cyrillic-700-normal.woff?inline"),
  },
  {
    family: "NotoSansCyrillicExt",
    coverage: decodeCoverage(cyrillicExtCoverage),
    regular: () =>
      import("@fontsource/noto-sans/files/noto-sans-cyrillic-ext-400-normal.woff?inline"),
    bold: () => import("@fontsource/noto-sans/files/noto-sans-cyrillic-ext-700-normal.woff?inline"),
  },
  {
    family: "NotoSansSC",
    coverage: decodeCoverage(chineseCoverage),
    regular: () =>
      import(
        "@fontsource/noto-sans-sc/files/noto-sans-sc-chinese-simplified-400-normal.woff?inline"
      ),
  },
];
