import { mixColour } from "../brandColour";
import type { PdfContext } from "../pdfContext";
import { formatPdfDate, formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, PageDescription } from "../pdfTypes";
import {
  allRules,
  cellStyle,
  customPage,
  INK,
  inkTotalRow,
  itemQuantity,
  labourAmount,
  lineTotal,
  textLines,
  withFillerRows,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

/** A worksheet line: label, value, then dotted leaders to fill the line as on the paper sheet. */
export function worksheetLine(label: string, value: string): BlockNode {
  return {
    margin: [0, 0, 0, 6],
    text: [
      { text: `${label}: `, fontSize: 10, bold: true, color: INK },
      { text: `${value} `, fontSize: 10, color: INK },
      { text: ".".repeat(Math.max(90 - value.length, 6)), fontSize: 10, color: "#9CA3AF" },
    ],
  };
}

/** A builder's worksheet: materials priced apart from labour, which is neither discounted nor taxed. */
export function builder(context: PdfContext): PageDescription {
  const document = context.document;
  const brand = context.primary;
  const money = (amount: number) => formatPdfMoney(amount, context.sym);
  const itemLabour = context.items.reduce((sum, item) => sum + labourAmount(item), 0);
  const grandTotal = context.total + itemLabour;

  const typeLabel = (fontSize: number, margin: number[]): BlockNode => ({
    text: context.typeLabel,
    fontSize,
    bold: true,
    color: INK,
    alignment: "right",
    margin,
  });
  const header: BlockNode = {
    margin: [0, 0, 0, 14],
    columns: [
      {
        width: "*",
        stack: [
          { text: context.businessName.toUpperCase(), fontSize: 15, bold: true, color: brand },
          ...textLines(context.address).map((line) => ({
            text: line.toUpperCase(),
            fontSize: 9,
            color: INK,
          })),
          ...(context.businessDescription
            ? [
                {
                  text: context.businessDescription.toUpperCase(),
                  fontSize: 8.5,
                  bold: true,
                  color: INK,
                  margin: [0, 4, 0, 0],
                },
              ]
            : []),
          ...(context.phone
            ? [
                {
                  text: `Contact us on: ${context.phone}`,
                  fontSize: 9,
                  color: INK,
                  margin: [0, 2, 0, 0],
                },
              ]
            : []),
        ],
      },
      context.logoUrl
        ? {
            width: 120,
            stack: [
              { image: context.logoUrl, fit: [110, 60], alignment: "right" },
              typeLabel(15, [0, 4, 0, 0]),
            ],
          }
        : { width: 140, stack: [typeLabel(17, [0, 0, 0, 0])] },
    ],
  };

  const address = textLines(document.client_address).join(", ");
  const customerLines: BlockNode = {
    margin: [0, 0, 0, 10],
    stack: [
      worksheetLine("CUSTOMER", document.client_name ?? ""),
      ...(address ? [worksheetLine("ADDRESS", address)] : []),
      worksheetLine("DATE", formatPdfDate(document.date)),
    ],
  };

  const style = { fontSize: 9.5, color: INK, margin: [6, 4, 6, 4] };
  const head = cellStyle({ ...style, bold: true, fillColor: mixColour(brand, 0.88) });
  const cell = cellStyle(style);
  const priced = withoutPricesOnDelivery(context, [2, 3]);
  const rows = context.items.map((item) => {
    const labour = labourAmount(item);
    return priced([
      cell(item.name ?? ""),
      cell(String(itemQuantity(item)), "center"),
      cell(labour > 0 ? money(labour) : "", "right"),
      cell(money(lineTotal(item)), "right"),
    ]);
  });
  const itemsTable = withRowSpacingKept({
    margin: [0, 0, 0, 10],
    layout: allRules(0.6, INK),
    table: {
      headerRows: 1,
      widths: priced(["*", 46, 86, 86]),
      body: [
        priced([
          head("MATERIAL"),
          head("QTY", "center"),
          head("LABOUR", "right"),
          head("PRICE", "right"),
        ]),
        ...withFillerRows(rows, 12, style),
      ],
    },
  });

  const totals: Block[] = [
    inkTotalRow("Materials", money(context.subtotal)),
    ...(itemLabour > 0 ? [inkTotalRow("Labour", money(itemLabour))] : []),
    ...(context.discount > 0 ? [inkTotalRow("Discount", `-${money(context.discount)}`)] : []),
    ...(context.taxRate > 0 ? [inkTotalRow(`Tax (${context.taxRate}%)`, money(context.tax))] : []),
    {
      canvas: [{ type: "line", x1: 315, y1: 0, x2: 511, y2: 0, lineWidth: 1, lineColor: INK }],
      margin: [0, 2, 0, 3],
    },
    inkTotalRow("GRAND TOTAL", money(grandTotal), true),
  ];

  return customPage(
    { pageOrientation: "portrait", pageMargins: [42, 42, 42, 52], footerTerms: true },
    [header, customerLines, itemsTable, ...(context.isDeliveryNote ? [] : totals)],
  );
}

export const builderDesign: DesignEntry = {
  id: "builder",
  name: "Builder Sheet",
  description:
    "Construction worksheet: services header, dotted customer/date lines, MATERIAL / QTY / LABOUR / PRICE grid.",
  swatch: "#78350F",
  kind: "custom",
  build: builder,
};
