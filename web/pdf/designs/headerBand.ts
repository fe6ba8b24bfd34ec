import { numberLine, type PdfContext } from "../pdfContext";
import type { Block, Margins } from "../pdfTypes";
import { filledPanel } from "./blockDesign";

export interface HeaderBandStyle {
  fill: string;
  innerMargin: Margins;
  nameSize: number;
  nameColour: string;
  contactColour: string;
  typeSize: number;
  typeColour: string;
  numberSize: number;
  numberColour: string;
  /** Drawn under the name and type row, inside the band. */
  below?: Block;
}

/** The filled band of bold, vibrant and slate: name and contacts left, type and number right. */
export function headerBand(
  context: PdfContext,
  style: HeaderBandStyle,
  margin: Margins,
  width: number | "*" = "*",
): Block {
  const right: Block[] = [
    {
      text: context.typeLabel,
      fontSize: style.typeSize,
      bold: true,
      color: style.typeColour,
      alignment: "right",
    },
  ];
  if (context.docNumber) {
    right.push({
      text: numberLine(context),
      fontSize: style.numberSize,
      color: style.numberColour,
      alignment: "right",
      margin: [0, 4, 0, 0],
    });
  }
  const row: Block = {
    columns: [
      {
        width: "*",
        stack: [
          {
            text: context.businessName,
            fontSize: style.nameSize,
            bold: true,
            color: style.nameColour,
          },
          ...context.contactLines.map((line) => ({
            text: line,
            fontSize: 9,
            color: style.contactColour,
          })),
        ],
      },
      { width: "*", stack: right },
    ],
  };
  return filledPanel(
    style.fill,
    style.innerMargin,
    style.below ? { stack: [row, style.below] } : row,
    margin,
    width,
  );
}
