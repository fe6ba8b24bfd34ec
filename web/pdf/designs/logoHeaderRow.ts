import { BusinessHeader } from "../blocks/BusinessHeader";
import type { PdfContext } from "../pdfContext";
import type { Block } from "../pdfTypes";

/** `BusinessHeader` (with the logo) on the left and the type label on the right, in one colour. */
export function logoHeaderRow(context: PdfContext, colour: string, spaceBelow: number): Block {
  return {
    margin: [0, 0, 0, spaceBelow],
    columns: [
      { width: "*", stack: [BusinessHeader(context, colour, 20)] },
      {
        width: "*",
        text: context.typeLabel,
        fontSize: 22,
        bold: true,
        color: colour,
        alignment: "right",
      },
    ],
  };
}
