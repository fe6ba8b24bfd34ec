import { readFileSync } from "node:fs";
import * as fontkit from "fontkit";
import type { Plugin } from "vite";
import { encodeCoverage } from "./coverage.ts";

const SUFFIX = "?coverage";
const COVERAGE_ID = /\?coverage$/;

/**
 * `import coverage from "<font file>?coverage"` gives the characters that font draws, read from
 * the font's own character map when the page is built, so that the page can tell which fonts a
 * document needs without fetching any of them.
 */
export function fontCoverage(): Plugin {
  return {
    name: "corvane-font-coverage",
    enforce: "pre",
    resolveId: {
      filter: { id: COVERAGE_ID },
      async handler(source, importer) {
        const font = await this.resolve(source.slice(0, -SUFFIX.length), importer, {
          skipSelf: true,
        });
        return font ? `${font.id}${SUFFIX}` : null;
      },
    },
    load: {
      filter: { id: COVERAGE_ID },
      handler(id) {
        const file = id.slice(0, -SUFFIX.length);
        this.addWatchFile(file);
        const font = fontkit.create(readFileSync(file));
        if (!("characterSet" in font)) throw new Error(`${file} holds more than one font`);
        return `export default ${JSON.stringify(encodeCoverage(font.characterSet))};`;
      },
    },
  };
}
