import type { Block } from "../pdfTypes";

const FOOTER_STYLE = { fontSize: 8, color: "#9CA3AF" };

/** The terms on the left (or nothing) and "Page <n> of <N>" on the right, in the bottom margin. */
export function PageFooter(terms: string) {
  return (currentPage: number, pageCount: number): Block => ({
    margin: [40, 0, 40, 0],
    columns: [
      { width: "*", text: terms, ...FOOTER_STYLE },
      {
        width: "*",
        text: `Page ${currentPage} of ${pageCount}`,
        alignment: "right",
        ...FOOTER_STYLE,
      },
    ],
  });
}
