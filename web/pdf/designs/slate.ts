import { mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { bar, blockDesign, fullBleed } from "./blockDesign";
import type { DesignEntry } from "./designEntry";
import { headerBand } from "./headerBand";

const SLATE = "#0F172A";
const SKY = "#38BDF8";
const SLATE_MUTED = "#94A3B8";

export function slate(context: PdfContext): PageDescription {
  const brand = context.primary;
  // A slate brand colour would vanish on the slate band, so its accents turn sky blue.
  const brandIsSlate = brand.toUpperCase() === SLATE;
  const band = fullBleed(40, 40, 26);
  const header = headerBand(
    context,
    {
      fill: SLATE,
      innerMargin: [40, 28, 40, 26],
      nameSize: 20,
      nameColour: "#FFFFFF",
      contactColour: SLATE_MUTED,
      typeSize: 22,
      typeColour: brandIsSlate ? SKY : mixColour(brand, 0.3),
      numberSize: 10,
      numberColour: SLATE_MUTED,
      below: bar(60, 3, brandIsSlate ? SKY : brand, [0, 14, 0, 0]),
    },
    band.margin,
    band.width,
  );
  return blockDesign(context, {
    pageMargins: [40, 40, 40, 60],
    header: [header],
    clientRowSpace: 24,
    clientNameColour: SLATE,
    items: { grid: "header", zebra: true, headerFill: SLATE, accent: brand },
    totals: { accent: SLATE },
    paymentAccent: SLATE,
  });
}

export const slateDesign: DesignEntry = {
  id: "slate",
  name: "Slate",
  description: "Dark SaaS-style panel header with accent line.",
  swatch: "#0F172A",
  kind: "block",
  build: slate,
};
