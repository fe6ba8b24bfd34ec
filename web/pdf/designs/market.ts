import type { PdfContext } from "../pdfContext";
import { formatPdfDate, formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, PageDescription } from "../pdfTypes";
import {
  cellStyle,
  customPage,
  emptyLine,
  INK,
  itemPrice,
  itemQuantity,
  lineTotal,
  textLines,
  withFillerRows,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

const GRID = "#C9CDD6";
const DOTS = ".".repeat(39);

/** An invoice book page: quantity first, boxed customer and date panels, signature lines. */
export function market(context: PdfContext): PageDescription {
  const document = context.document;
  const brand = context.primary;
  const money = (amount: number) => formatPdfMoney(amount, context.sym);

  const boxed = (stack: Block[]): BlockNode => ({
    table: { widths: ["*"], body: [[{ margin: [10, 7, 10, 7], stack }]] },
    layout: {
      hLineWidth: () => 1,
      vLineWidth: () => 1,
      hLineColor: () => brand,
      vLineColor: () => brand,
    },
  });

  const header: BlockNode = {
    margin: [0, 0, 0, 14],
    columns: [
      {
        width: 130,
        stack: context.logoUrl
          ? [{ image: context.logoUrl, fit: [130, 72] }]
          : [{ text: context.businessName, fontSize: 16, bold: true, color: brand }],
      },
      { width: "*", text: "" },
      {
        width: 190,
        alignment: "right",
        stack: [
          { text: context.typeLabel, fontSize: 18, bold: true, color: INK, characterSpacing: 1 },
          ...context.contactLines.flatMap(textLines).map((line) => ({
            text: line,
            fontSize: 8.5,
            color: INK,
            margin: [0, 1, 0, 0],
          })),
        ],
      },
    ],
  };

  const field = (label: string, value: string): BlockNode => ({
    margin: [0, 2, 0, 2],
    columns: [
      { width: 62, text: label, fontSize: 9.5, bold: true, color: brand },
      { width: "*", text: value || ".".repeat(32), fontSize: 9.5, color: INK },
    ],
  });
  const customer: BlockNode = {
    margin: [0, 0, 0, 14],
    columns: [
      {
        width: "*",
        stack: [
          boxed([
            { text: "Customer", fontSize: 10, bold: true, color: brand, margin: [0, 0, 0, 4] },
            { text: document.client_name ?? "", fontSize: 11, bold: true, color: INK },
            ...textLines(document.client_address).map((line) => ({
              text: line,
              fontSize: 9.5,
              color: INK,
            })),
          ]),
        ],
      },
      { width: 14, text: "" },
      {
        width: 210,
        stack: [
          boxed([
            field("Date", document.date ? formatPdfDate(document.date) : ""),
            field("Order No", context.docNumber),
            field("VAT No", context.tinNumber),
          ]),
        ],
      },
    ],
  };

  const style = { fontSize: 10, color: INK, margin: [6, 5, 6, 5] };
  const head = cellStyle({ ...style, fontSize: 9.5, bold: true, color: brand });
  const cell = cellStyle(style);
  const priced = withoutPricesOnDelivery(context, [2, 3]);
  const rows = context.items.map((item) =>
    priced([
      cell(String(itemQuantity(item)), "center"),
      cell(item.name ?? ""),
      cell(money(itemPrice(item)), "right"),
      cell(money(lineTotal(item)), "right"),
    ]),
  );
  const itemsTable = withRowSpacingKept({
    margin: [0, 0, 0, 12],
    table: {
      headerRows: 1,
      widths: priced([46, "*", 82, 92]),
      body: [
        priced([
          head("QTY", "center"),
          head("DESCRIPTION"),
          head("UNIT PRICE", "right"),
          head("AMOUNT", "right"),
        ]),
        ...withFillerRows(rows, 8, style),
      ],
    },
    layout: {
      hLineWidth: () => 0.7,
      vLineWidth: () => 0.7,
      hLineColor: (line: number) => (line <= 1 ? brand : GRID),
      vLineColor: () => GRID,
    },
  });

  const totalRow = (label: string, value: string, strong = false): BlockNode => ({
    margin: [0, 2, 0, 2],
    columns: [
      { width: "*", text: label, fontSize: 10, bold: true, color: brand, alignment: "right" },
      { width: 92, text: value, fontSize: 10.5, color: INK, alignment: "right", bold: strong },
    ],
  });
  const totalsColumn: BlockNode = {
    width: 220,
    stack: [
      totalRow("SUB TOTAL", money(context.subtotal)),
      ...(context.discount > 0 ? [totalRow("DISCOUNT", `-${money(context.discount)}`)] : []),
      totalRow("VAT", context.taxRate > 0 ? money(context.tax) : "—"),
      {
        canvas: [{ type: "line", x1: 0, y1: 0, x2: 220, y2: 0, lineWidth: 1, lineColor: brand }],
        margin: [0, 3, 0, 3],
      },
      totalRow("TOTAL", money(context.total), true),
    ],
  };
  const bottom: BlockNode = {
    columns: [
      {
        width: "*",
        stack: [
          context.signatureUrl
            ? { image: context.signatureUrl, fit: [110, 34], margin: [0, 2, 0, 2] }
            : emptyLine([0, 14, 0, 0]),
          {
            text: `Customer's Sig: ${DOTS}`,
            fontSize: 9.5,
            color: INK,
            margin: [0, 4, 0, 6],
          },
          { text: `Signed by: ${context.signatureName || DOTS}`, fontSize: 9.5, color: INK },
        ],
      },
      ...(context.isDeliveryNote ? [] : [totalsColumn]),
    ],
  };

  return customPage(
    { pageOrientation: "portrait", pageMargins: [42, 42, 42, 52], footerTerms: true },
    [header, customer, itemsTable, bottom],
  );
}

export const marketDesign: DesignEntry = {
  id: "market",
  name: "Market Book",
  description:
    "Invoice-book style: qty-first columns, boxed customer & date panel, VAT row, customer + signed-by lines. Suits produce/retail.",
  swatch: "#E53935",
  kind: "custom",
  build: market,
};
