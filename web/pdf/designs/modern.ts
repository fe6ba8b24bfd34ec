import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { bar, blockDesign, rule } from "./blockDesign";
import type { DesignEntry } from "./designEntry";
import { logoHeaderRow } from "./logoHeaderRow";

export function modern(context: PdfContext): PageDescription {
  const brand = context.primary;
  return blockDesign(context, {
    pageMargins: [40, 40, 40, 60],
    header: [
      bar(515, 6, brand, [0, 0, 0, 20], 3),
      logoHeaderRow(context, brand, 24),
      rule(515, 1, "#E5E7EB", [0, 0, 0, 20]),
    ],
    clientRowSpace: 28,
    items: { grid: "header", zebra: true },
    totals: { accent: brand },
    paymentAccent: "#9CA3AF",
  });
}

export const modernDesign: DesignEntry = {
  id: "modern",
  name: "Modern",
  description: "Clean accent bar with a striped item table.",
  swatch: "#2563EB",
  kind: "block",
  build: modern,
};
