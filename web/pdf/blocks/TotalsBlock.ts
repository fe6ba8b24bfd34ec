import { contrastTextColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import { formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode } from "../pdfTypes";

export interface TotalsBlockOptions {
  boxed?: boolean;
  boxColour?: string;
  accent?: string;
}

const SETTLED_TOLERANCE = 0.005;
const SIGNATURE_LABEL = { fontSize: 8.5, bold: true, color: "#9CA3AF", characterSpacing: 1 };

function dottedLine(label: string): Block {
  return {
    text: `${label}: ${".".repeat(49)}`,
    fontSize: 10,
    color: "#374151",
    margin: [0, 0, 0, 10],
  };
}

/** The two signature columns that take the totals' place on a delivery note. */
function deliverySignatures(context: PdfContext): Block {
  const delivered: Block[] = [{ text: "DELIVERED BY", ...SIGNATURE_LABEL, margin: [0, 0, 0, 8] }];
  if (context.signatureUrl) {
    delivered.push({ image: context.signatureUrl, fit: [120, 34], margin: [0, 0, 0, 4] });
  }
  delivered.push(
    dottedLine(context.signatureName ? `Name: ${context.signatureName}  Signature` : "Name"),
    dottedLine("Vehicle Reg"),
    dottedLine("Date"),
  );
  return {
    margin: [0, 16, 0, 0],
    columnGap: 0,
    columns: [
      {
        width: "*",
        stack: [
          { text: "RECEIVED IN GOOD ORDER BY", ...SIGNATURE_LABEL, margin: [0, 0, 0, 8] },
          dottedLine("Name"),
          dottedLine("Signature"),
          dottedLine("Date"),
        ],
      },
      { width: 40, text: "" },
      { width: "*", stack: delivered },
    ],
  };
}

function row(label: string, value: string, valueStyle: BlockNode = {}, margin = [0, 0, 0, 4]) {
  return {
    margin,
    columns: [
      { text: label, width: "*", fontSize: 10, color: "#9CA3AF", alignment: "right" },
      {
        text: value,
        width: 110,
        fontSize: 10,
        color: "#6B7280",
        alignment: "right",
        ...valueStyle,
      },
    ],
  };
}

function totalFigure(context: PdfContext, options: Required<TotalsBlockOptions>): Block {
  // Nothing is due on a receipt or a credit note: one shows what was paid, the other what is
  // taken off the invoice.
  const label = context.isReceipt
    ? "TOTAL"
    : context.docTypeLabel === "Credit Note"
      ? "TOTAL CREDITED"
      : "TOTAL DUE";
  const labelStyle = { fontSize: 9, bold: true, characterSpacing: 1, alignment: "right" };
  const amount = formatPdfMoney(context.total, context.sym);
  if (options.boxed) {
    const ink = contrastTextColour(options.boxColour);
    return {
      margin: [0, 8, 0, 0],
      columns: [
        { width: "*", text: "" },
        {
          width: 230,
          layout: "noBorders",
          table: {
            widths: ["*"],
            body: [
              [
                {
                  fillColor: options.boxColour,
                  margin: [14, 10, 14, 10],
                  stack: [
                    { text: label, ...labelStyle, color: ink },
                    {
                      text: amount,
                      fontSize: 20,
                      bold: true,
                      color: ink,
                      alignment: "right",
                      margin: [0, 2, 0, 0],
                    },
                  ],
                },
              ],
            ],
          },
        },
      ],
    };
  }
  return {
    columns: [
      { width: "*", text: "" },
      {
        width: 230,
        stack: [
          {
            canvas: [
              { type: "line", x1: 0, y1: 0, x2: 230, y2: 0, lineWidth: 1, lineColor: "#E5E7EB" },
            ],
            margin: [0, 4, 0, 8],
          },
          { text: label, ...labelStyle, color: "#9CA3AF" },
          {
            text: amount,
            fontSize: 22,
            bold: true,
            color: options.accent,
            alignment: "right",
            margin: [0, 4, 0, 0],
          },
        ],
      },
    ],
  };
}

export function TotalsBlock(context: PdfContext, options: TotalsBlockOptions = {}): Block {
  if (context.isDeliveryNote) return deliverySignatures(context);
  const settings: Required<TotalsBlockOptions> = {
    boxed: options.boxed ?? false,
    boxColour: options.boxColour ?? context.primary,
    accent: options.accent ?? context.primary,
  };
  const money = (amount: number) => formatPdfMoney(amount, context.sym);
  const rows: Block[] = [row("Subtotal", money(context.subtotal))];
  if (context.discount > 0) {
    rows.push(row("Discount", `-${money(context.discount)}`, { color: "#EF4444" }));
  }
  if (context.taxRate > 0) rows.push(row(`VAT (${context.taxRate}%)`, money(context.tax)));
  rows.push(totalFigure(context, settings));
  if (context.isReceipt) {
    rows.push(row("Amount Paid", money(context.amountPaid), { color: "#10B981" }, [0, 8, 0, 0]));
    rows.push(
      context.balance > SETTLED_TOLERANCE
        ? row("Balance Due", money(context.balance), { color: "#EF4444" })
        : row("Balance", money(Math.max(context.balance, 0)), { color: "#10B981" }),
    );
    if (context.paymentMethod) {
      rows.push(row("Payment Method", context.paymentMethod, { color: "#374151" }, [0, 2, 0, 0]));
    }
  }
  return { stack: rows };
}
