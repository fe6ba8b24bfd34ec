import { paymentDetails } from "../blocks/PaymentSignatureBlock";
import { contrastTextColour, mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign, filledPanel } from "./blockDesign";
import type { DesignEntry } from "./designEntry";
import { headerBand } from "./headerBand";

export function vibrant(context: PdfContext): PageDescription {
  const brand = context.primary;
  const contrast = contrastTextColour(brand);
  const quiet = contrast === "#FFFFFF" ? mixColour(brand, 0.78) : "#374151";
  const band = headerBand(
    context,
    {
      fill: brand,
      innerMargin: [24, 22, 24, 22],
      nameSize: 20,
      nameColour: contrast,
      contactColour: quiet,
      typeSize: 22,
      typeColour: contrast,
      numberSize: 10,
      numberColour: quiet,
    },
    [0, 0, 0, 24],
  );
  // Its own payment panel, for every type (delivery notes too), and never a signature.
  const closing: Block = context.bankingInfo
    ? filledPanel(
        mixColour(brand, 0.88),
        [14, 12, 14, 12],
        { stack: paymentDetails(context, brand) },
        [0, 24, 0, 0],
      )
    : [];
  return blockDesign(context, {
    pageMargins: [40, 40, 40, 60],
    header: [band],
    clientRowSpace: 24,
    items: { grid: "header", zebra: true },
    totals: { boxed: true, boxColour: brand },
    closing,
  });
}

export const vibrantDesign: DesignEntry = {
  id: "vibrant",
  name: "Vibrant",
  description: "Colourful header, table and total bands.",
  swatch: "#DB2777",
  kind: "block",
  build: vibrant,
};
