// The browser build of the PDF writer and its bundled Roboto faces carry no types of their own.
declare module "pdfmake/build/pdfmake.js" {
  interface OutputDocument {
    getBuffer(): Promise<Uint8Array>;
    getDataUrl(): Promise<string>;
    download(fileName?: string): Promise<void>;
    print(win?: Window | null): Promise<void>;
  }
  interface PdfMake {
    fonts: Record<string, Record<string, string>>;
    /** Each file as base64 text, or as its bytes. */
    addVirtualFileSystem(vfs: Record<string, string | { data: Uint8Array }>): void;
    createPdf(definition: object): OutputDocument;
  }
  const pdfMake: PdfMake;
  export default pdfMake;
}

declare module "pdfmake/build/vfs_fonts.js" {
  const vfs: Record<string, string>;
  export default vfs;
}
