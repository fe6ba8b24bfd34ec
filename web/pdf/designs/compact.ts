import { numberLine, type PdfContext } from "../pdfContext";
import { formatPdfDate } from "../pdfFormat";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign, rule } from "./blockDesign";
import type { DesignEntry } from "./designEntry";

export function compact(context: PdfContext): PageDescription {
  const brand = context.primary;
  const right: Block[] = [
    { text: context.typeLabel, fontSize: 16, bold: true, color: brand, alignment: "right" },
  ];
  if (context.docNumber) {
    right.push({ text: numberLine(context), fontSize: 9, color: "#6B7280", alignment: "right" });
  }
  right.push({
    text: formatPdfDate(context.document.date),
    fontSize: 8,
    color: "#9CA3AF",
    alignment: "right",
  });
  return blockDesign(context, {
    pageMargins: [32, 28, 32, 44],
    header: [
      {
        margin: [0, 0, 0, 12],
        columns: [
          {
            width: "*",
            stack: [
              { text: context.businessName, fontSize: 15, bold: true, color: brand },
              ...context.contactLines.map((line) => ({
                text: line,
                fontSize: 8,
                color: "#6B7280",
              })),
            ],
          },
          { width: "*", stack: right },
        ],
      },
      rule(531, 0.5, "#E5E7EB", [0, 0, 0, 10]),
    ],
    clientRowSpace: 14,
    items: { grid: "horizontal", zebra: false, verticalPadding: 5 },
    totals: { accent: brand },
    paymentAccent: "#9CA3AF",
    defaultStyle: { font: "Roboto", fontSize: 9, color: "#374151" },
  });
}

export const compactDesign: DesignEntry = {
  id: "compact",
  name: "Compact",
  description: "Tight, space-saving layout for long item lists.",
  swatch: "#0EA5E9",
  kind: "block",
  build: compact,
};
