import type { PdfContext } from "../pdfContext";
import type { Block, PageDescription } from "../pdfTypes";
import { blockDesign } from "./blockDesign";
import type { DesignEntry } from "./designEntry";

export function minimal(context: PdfContext): PageDescription {
  const contacts: Block =
    context.contactLines.length > 0
      ? {
          text: context.contactLines.join("   ·   "),
          fontSize: 8.5,
          color: "#9CA3AF",
          margin: [0, 0, 0, 32],
        }
      : { text: " ", margin: [0, 0, 0, 24] };
  return blockDesign(context, {
    pageMargins: [56, 56, 56, 64],
    header: [
      {
        margin: [0, 0, 0, 6],
        columns: [
          { width: "*", text: context.businessName, fontSize: 16, bold: true, color: "#111827" },
          {
            width: "*",
            text: context.typeLabel,
            fontSize: 11,
            color: "#9CA3AF",
            alignment: "right",
            characterSpacing: 3,
          },
        ],
      },
      contacts,
    ],
    clientRowSpace: 36,
    items: {
      grid: "bottom",
      zebra: false,
      headerFill: "#FFFFFF",
      headerText: "#9CA3AF",
      accent: "#D1D5DB",
    },
    totals: { accent: "#111827" },
    paymentAccent: "#9CA3AF",
  });
}

export const minimalDesign: DesignEntry = {
  id: "minimal",
  name: "Minimal",
  description: "Ultra-clean, hairline rules and generous white space.",
  swatch: "#9CA3AF",
  kind: "block",
  build: minimal,
};
