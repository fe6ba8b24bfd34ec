import type { PdfContext } from "../pdfContext";
import type { Block } from "../pdfTypes";

export function contactLineBlocks(context: PdfContext, colour = "#6B7280", fontSize = 9): Block[] {
  return context.contactLines.map((line) => ({ text: line, fontSize, color: colour }));
}

/** The business name over its contact lines, with the logo to the left when there is one. */
export function BusinessHeader(context: PdfContext, nameColour: string, nameSize = 20): Block {
  const nameAndContacts: Block[] = [
    { text: context.businessName, fontSize: nameSize, bold: true, color: nameColour },
    ...contactLineBlocks(context),
  ];
  if (!context.logoUrl) return { stack: nameAndContacts };
  return {
    columnGap: 0,
    columns: [
      { width: 68, image: context.logoUrl, fit: [56, 56], margin: [0, 0, 12, 0] },
      { width: "*", stack: nameAndContacts },
    ],
  };
}
