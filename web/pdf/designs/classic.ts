import { mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign, rule } from "./blockDesign";
import type { DesignEntry } from "./designEntry";

export function classic(context: PdfContext): PageDescription {
  const brand = context.primary;
  const frameColour = mixColour(brand, 0.4);
  const header: Block[] = [
    { text: context.businessName, fontSize: 22, bold: true, color: brand, alignment: "center" },
  ];
  if (context.contactLines.length > 0) {
    header.push({
      text: context.contactLines.join("   •   "),
      fontSize: 9,
      color: "#6B7280",
      alignment: "center",
      margin: [0, 6, 0, 0],
    });
  }
  header.push(rule(487, 2, brand, [0, 14, 0, 4]), {
    text: context.typeLabel,
    fontSize: 16,
    bold: true,
    color: "#111827",
    alignment: "center",
    characterSpacing: 3,
    margin: [0, 8, 0, 18],
  });
  return blockDesign(context, {
    pageMargins: [54, 54, 54, 64],
    header,
    clientRowSpace: 24,
    items: {
      grid: "full",
      zebra: false,
      headerFill: mixColour(brand, 0.85),
      headerText: "#111827",
    },
    totals: { accent: brand },
    paymentAccent: "#9CA3AF",
    // The frame is a background so that it is drawn on every page.
    background: () => ({
      canvas: [
        { type: "rect", x: 24, y: 24, w: 547, h: 794, lineWidth: 1, lineColor: frameColour },
      ],
    }),
  });
}

export const classicDesign: DesignEntry = {
  id: "classic",
  name: "Classic",
  description: "Traditional bordered layout, centred header.",
  swatch: "#1F2937",
  kind: "block",
  build: classic,
};
