import type { PdfContext } from "../pdfContext";
import type { Block } from "../pdfTypes";

export function SubjectLine(context: PdfContext): Block {
  const { subject } = context.document;
  if (!subject) return [];
  return { text: subject, fontSize: 11, bold: true, color: "#374151", margin: [0, 0, 0, 16] };
}
