import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { bar, blockDesign, rule } from "./blockDesign";
import type { DesignEntry } from "./designEntry";
import { logoHeaderRow } from "./logoHeaderRow";

const INK = "#111827";

/** Black and white whatever the brand colour. */
export function monochrome(context: PdfContext): PageDescription {
  return blockDesign(context, {
    pageMargins: [48, 48, 48, 64],
    header: [
      bar(499, 4, INK, [0, 0, 0, 18]),
      logoHeaderRow(context, INK, 22),
      rule(499, 0.8, "#9CA3AF", [0, 0, 0, 18]),
    ],
    clientRowSpace: 26,
    clientNameColour: INK,
    items: { grid: "header", zebra: true, headerFill: INK, accent: INK },
    totals: { accent: INK },
    paymentAccent: "#6B7280",
  });
}

export const monochromeDesign: DesignEntry = {
  id: "monochrome",
  name: "Monochrome",
  description: "Timeless black & white, ignores brand colour.",
  swatch: "#111827",
  kind: "block",
  build: monochrome,
};
