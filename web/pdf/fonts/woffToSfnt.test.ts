import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import * as fontkit from "fontkit";
import { describe, expect, test } from "vitest";
import { woffToSfnt } from "./woffToSfnt";

const file = (path: string) =>
  new Uint8Array(readFileSync(createRequire(import.meta.url).resolve(path)));
const LATIN_EXT = file("@fontsource/noto-sans/files/noto-sans-latin-ext-700-normal.woff");
const CHINESE = file(
  "@fontsource/noto-sans-sc/files/noto-sans-sc-chinese-simplified-400-normal.woff",
);

const font = (bytes: Uint8Array) => {
  const read = fontkit.create(bytes);
  if (!("characterSet" in read)) throw new Error("a collection");
  return read;
};

describe("woffToSfnt", () => {
  test.each([
    ["Latin Extended", LATIN_EXT, "ǎŁő"],
    ["Chinese", CHINESE, "王小明水泥"],
  ])("unpacks %s into the same font", async (_, woff, sample) => {
    const sfnt = await woffToSfnt(woff);
    const [packed, plain] = [font(woff), font(sfnt)];
    expect(plain.characterSet).toEqual(packed.characterSet);
    for (const character of sample) {
      const codePoint = character.codePointAt(0) as number;
      expect(plain.glyphForCodePoint(codePoint).path.toSVG()).toBe(
        packed.glyphForCodePoint(codePoint).path.toSVG(),
      );
    }
  });

  const broken = (change: (view: DataView) => void) => {
    const copy = LATIN_EXT.slice();
    change(new DataView(copy.buffer));
    return copy;
  };
  test.each([
    ["a plain font", file("pdfmake/build/fonts/Roboto/Roboto-Regular.ttf"), "Not a WOFF font"],
    ["a cut-off header", LATIN_EXT.subarray(0, 40), "Not a WOFF font"],
    ["no tables", broken((view) => view.setUint16(12, 0)), "broken table directory"],
    ["too many tables", broken((view) => view.setUint16(12, 5000)), "broken table directory"],
    ["a table past the end", broken((view) => view.setUint32(44 + 4, 0xfffffff0)), "outside"],
    ["a table longer unpacked", broken((view) => view.setUint32(44 + 12, 1 << 30)), "outside"],
  ])("refuses %s", async (_, bytes, message) => {
    await expect(woffToSfnt(bytes)).rejects.toThrow(message);
  });
});
