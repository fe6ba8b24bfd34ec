import type { PdfContext } from "../pdfContext";
import type { Block } from "../pdfTypes";

export function paymentDetails(context: PdfContext, accent: string): Block[] {
  return [
    {
      text: "PAYMENT DETAILS",
      fontSize: 8,
      bold: true,
      color: accent,
      characterSpacing: 1,
      margin: [0, 0, 0, 6],
    },
    { text: context.bankingInfo, fontSize: 9.5, color: "#374151", lineHeight: 1.5 },
  ];
}

// A Roboto line is 1.171875 times its font size high, so this blank line is 28 pt high.
const EMPTY_LINE_FONT_SIZE = 28 / 1.171875;

function signature(context: PdfContext): Block[] {
  const stack: Block[] = [
    context.signatureUrl
      ? { image: context.signatureUrl, fit: [150, 56], alignment: "right", margin: [0, 0, 0, 2] }
      : { text: " ", fontSize: EMPTY_LINE_FONT_SIZE, margin: [0, 0, 0, 2] },
    {
      canvas: [
        { type: "line", x1: 0, y1: 0, x2: 150, y2: 0, lineWidth: 0.8, lineColor: "#9CA3AF" },
      ],
      alignment: "right",
      margin: [0, 0, 0, 4],
    },
  ];
  if (context.signatureName) {
    stack.push({
      text: context.signatureName,
      fontSize: 10,
      bold: true,
      color: "#111827",
      alignment: "right",
    });
  }
  if (context.signatureTitle) {
    stack.push({ text: context.signatureTitle, fontSize: 9, color: "#6B7280", alignment: "right" });
  }
  stack.push({
    text: "Authorised Signature",
    fontSize: 7.5,
    color: "#9CA3AF",
    characterSpacing: 1,
    alignment: "right",
    margin: [0, 2, 0, 0],
  });
  return stack;
}

/** `width` is the design's content width, which the full-width rule spans. */
export function PaymentSignatureBlock(context: PdfContext, accent = "#9CA3AF", width = 515): Block {
  const hasSignature = Boolean(context.signatureUrl || context.signatureName);
  if (context.isDeliveryNote || (!context.bankingInfo && !hasSignature)) return [];
  return {
    margin: [0, 28, 0, 0],
    stack: [
      {
        canvas: [
          { type: "line", x1: 0, y1: 0, x2: width, y2: 0, lineWidth: 1, lineColor: "#E5E7EB" },
        ],
        margin: [0, 0, 0, 12],
      },
      {
        columnGap: 24,
        columns: [
          { width: "*", stack: context.bankingInfo ? paymentDetails(context, accent) : [] },
          { width: 200, stack: hasSignature ? signature(context) : [] },
        ],
      },
    ],
  };
}
