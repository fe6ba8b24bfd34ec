// The font reader that the PDF writer itself uses, as the build reads character maps with it.
declare module "fontkit" {
  export function create(data: Uint8Array): { characterSet: number[] } | { fonts: unknown[] };
}

declare module "*?coverage" {
  const coverage: string;
  export default coverage;
}
