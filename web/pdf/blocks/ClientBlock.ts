import type { PdfContext } from "../pdfContext";
import type { Block } from "../pdfTypes";

export function ClientBlock(
  context: PdfContext,
  labelColour = "#9CA3AF",
  nameColour = "#111827",
): Block {
  const { client_name: name, client_address: address } = context.document;
  const stack: Block[] = [
    {
      text: context.isDeliveryNote ? "DELIVER TO" : "BILL TO",
      fontSize: 8,
      bold: true,
      color: labelColour,
      characterSpacing: 1,
    },
    { text: name ?? "", fontSize: 12, bold: true, color: nameColour, margin: [0, 6, 0, 0] },
  ];
  if (address) stack.push({ text: address, fontSize: 9, color: "#6B7280", margin: [0, 4, 0, 0] });
  return { width: "*", stack };
}
