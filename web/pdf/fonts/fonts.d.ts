// The font reader that the PDF writer itself uses, as the build reads character maps with it.
declare module "fontkit" {
  interface Font {
    characterSet: number[];
    glyphForCodePoint(codePoint: number): { path: { toSVG(): string } };
  }
  export function create(data: Uint8Array): Font | { fonts: Font[] };
}

declare module "*?coverage" {
  const coverage: string;
  export default coverage;
}
