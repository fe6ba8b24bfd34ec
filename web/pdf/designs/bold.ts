import { contrastTextColour, mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { blockDesign, fullBleed } from "./blockDesign";
import type { DesignEntry } from "./designEntry";
import { headerBand } from "./headerBand";

export function bold(context: PdfContext): PageDescription {
  const brand = context.primary;
  const contrast = contrastTextColour(brand);
  const quiet = contrast === "#FFFFFF" ? mixColour(brand, 0.75) : "#374151";
  const band = fullBleed(40, 40, 24);
  const header = headerBand(
    context,
    {
      fill: brand,
      innerMargin: [40, 30, 40, 30],
      nameSize: 22,
      nameColour: contrast,
      contactColour: quiet,
      typeSize: 26,
      typeColour: contrast,
      numberSize: 11,
      numberColour: quiet,
    },
    band.margin,
    band.width,
  );
  return blockDesign(context, {
    pageMargins: [40, 40, 40, 60],
    header: [header],
    clientRowSpace: 24,
    items: { grid: "header", zebra: true },
    totals: { boxed: true, boxColour: brand },
    paymentAccent: brand,
  });
}

export const boldDesign: DesignEntry = {
  id: "bold",
  name: "Bold",
  description: "Full-width colour header with a strong total block.",
  swatch: "#7C3AED",
  kind: "block",
  build: bold,
};
