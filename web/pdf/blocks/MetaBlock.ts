import type { PdfContext } from "../pdfContext";
import { formatPdfDate } from "../pdfFormat";
import type { Block } from "../pdfTypes";

export function MetaBlock(context: PdfContext, labelColour = "#9CA3AF"): Block {
  const { document } = context;
  const rows: [string, string][] = [];
  if (document.document_number) rows.push(["Number", `#${document.document_number}`]);
  rows.push(["Date", formatPdfDate(document.date)]);
  if (document.due_date) rows.push(["Due Date", formatPdfDate(document.due_date)]);
  return {
    width: 200,
    stack: rows.map(([label, value]) => ({
      margin: [0, 0, 0, 4],
      columns: [
        { text: `${label}:`, width: 64, fontSize: 9, color: labelColour, alignment: "right" },
        {
          text: value,
          width: "*",
          fontSize: 9,
          bold: true,
          color: "#111827",
          alignment: "right",
        },
      ],
    })),
  };
}
