import type { PdfContext } from "../pdfContext";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign } from "./blockDesign";
import type { DesignEntry } from "./designEntry";

export function elegant(context: PdfContext): PageDescription {
  const brand = context.primary;
  const nameStack: Block[] = [
    {
      text: context.businessName,
      fontSize: 21,
      bold: true,
      color: "#1F2937",
      characterSpacing: 0.5,
    },
  ];
  if (context.contactLines.length > 0) {
    nameStack.push({
      text: context.contactLines.join("   •   "),
      fontSize: 9,
      color: "#9CA3AF",
      margin: [0, 6, 0, 0],
    });
  }
  return blockDesign(context, {
    pageMargins: [48, 48, 48, 64],
    header: [
      {
        margin: [0, 0, 0, 28],
        columnGap: 0,
        columns: [
          {
            width: 4,
            canvas: [{ type: "rect", x: 0, y: 2, w: 3, h: 54, color: brand }],
          },
          { width: 14, text: "" },
          { width: "*", stack: nameStack },
          {
            width: "auto",
            text: context.typeLabel,
            fontSize: 18,
            color: brand,
            alignment: "right",
            characterSpacing: 2,
          },
        ],
      },
    ],
    clientRowSpace: 28,
    clientNameColour: "#1F2937",
    items: { grid: "horizontal", zebra: false, headerFill: "#FFFFFF", headerText: brand },
    totals: { accent: brand },
    paymentAccent: brand,
  });
}

export const elegantDesign: DesignEntry = {
  id: "elegant",
  name: "Elegant",
  description: "Refined serif-style header with an accent rule.",
  swatch: "#B45309",
  kind: "block",
  build: elegant,
};
