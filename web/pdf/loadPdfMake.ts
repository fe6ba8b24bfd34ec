import type pdfMakeModule from "pdfmake/build/pdfmake.js";

export type PdfMake = typeof pdfMakeModule;

let loading: Promise<PdfMake> | null = null;

/**
 * The PDF writer and its four Roboto faces are fetched with the first PDF, not with the
 * app's first page, and registered once for every later build.
 */
export function loadPdfMake(): Promise<PdfMake> {
  loading ??= Promise.all([
    import("pdfmake/build/pdfmake.js"),
    import("pdfmake/build/vfs_fonts.js"),
  ]).then(([writer, fonts]) => {
    const pdfMake = writer.default;
    pdfMake.addVirtualFileSystem(fonts.default);
    pdfMake.fonts = {
      Roboto: {
        normal: "Roboto-Regular.ttf",
        bold: "Roboto-Medium.ttf",
        italics: "Roboto-Italic.ttf",
        bolditalics: "Roboto-MediumItalic.ttf",
      },
    };
    return pdfMake;
  });
  // A failed load is not kept, so that the next build tries again.
  loading.catch(() => {
    loading = null;
  });
  return loading;
}
