import { contrastTextColour, mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { blockDesign } from "./blockDesign";
import { headerBand } from "./headerBand";

export function bold(context: PdfContext): PageDescription {
  const brand = context.primary;
  const contrast = contrastTextColour(brand);
  const quiet = contrast === "#FFFFFF" ? mixColour(brand, 0.75) : "#374151";
  const band = headerBand(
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
    [0, 0, 0, 24],
  );
  return blockDesign(context, {
    pageMargins: [0, 0, 0, 60],
    bodyInset: 40,
    header: [band],
    clientRowSpace: 24,
    items: { grid: "header", zebra: true },
    totals: { boxed: true, boxColour: brand },
    paymentAccent: brand,
  });
}
