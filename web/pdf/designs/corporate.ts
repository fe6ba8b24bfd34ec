import { BusinessHeader } from "../blocks/BusinessHeader";
import { contrastTextColour } from "../brandColour";
import { numberLine, type PdfContext } from "../pdfContext";
import { formatPdfDate } from "../pdfFormat";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign } from "./blockDesign";
import type { DesignEntry } from "./designEntry";

export function corporate(context: PdfContext): PageDescription {
  const brand = context.primary;
  const contrast = contrastTextColour(brand);
  const typePanel: Block[] = [
    { text: context.typeLabel, fontSize: 18, bold: true, color: contrast, alignment: "right" },
  ];
  if (context.docNumber) {
    typePanel.push({
      text: numberLine(context),
      fontSize: 10,
      color: contrast,
      alignment: "right",
      margin: [0, 6, 0, 0],
    });
  }
  typePanel.push({
    text: formatPdfDate(context.document.date),
    fontSize: 9,
    color: contrast,
    alignment: "right",
    margin: [0, 2, 0, 0],
  });
  return blockDesign(context, {
    pageMargins: [40, 40, 40, 60],
    header: [
      {
        margin: [0, 0, 0, 22],
        table: {
          widths: ["*", 200],
          body: [
            [
              {
                fillColor: "#F3F4F6",
                margin: [16, 16, 16, 16],
                stack: [BusinessHeader(context, brand, 18)],
              },
              { fillColor: brand, margin: [16, 16, 16, 16], stack: typePanel },
            ],
          ],
        },
        layout: {
          hLineWidth: () => 0,
          vLineWidth: () => 0,
          paddingLeft: () => 0,
          paddingRight: () => 0,
          paddingTop: () => 0,
          paddingBottom: () => 0,
        },
      },
    ],
    clientRowSpace: 24,
    clientLabelColour: brand,
    metaLabelColour: brand,
    items: { grid: "header", zebra: true },
    totals: { accent: brand },
    paymentAccent: brand,
  });
}

export const corporateDesign: DesignEntry = {
  id: "corporate",
  name: "Corporate",
  description: "Professional panelled header for established firms.",
  swatch: "#0F766E",
  kind: "block",
  build: corporate,
};
