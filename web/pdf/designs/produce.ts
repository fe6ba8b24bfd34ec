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
  lineTotal,
  textLines,
  withFillerRows,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

/** Lines of an address, the first one introduced as the address. */
function addressLines(address: string | null | undefined): string[] {
  return textLines(address).map((line, index) => (index === 0 ? `Address: ${line}` : line));
}

/** A fresh-produce quotation: centred title, date of supply, no unit prices, prepared-by line. */
export function produce(context: PdfContext): PageDescription {
  const document = context.document;
  const brand = context.primary;
  const money = (amount: number) => formatPdfMoney(amount, context.sym);
  const date = formatPdfDate(document.date);
  const body = { fontSize: 9.5, color: INK };

  const titleBlock: BlockNode = {
    margin: [0, 0, 0, 14],
    alignment: "center",
    stack: [
      { text: context.typeLabel, fontSize: 17, bold: true, color: INK, characterSpacing: 3 },
      ...(context.logoUrl
        ? [{ image: context.logoUrl, fit: [90, 54], alignment: "center", margin: [0, 6, 0, 0] }]
        : []),
      {
        text: context.businessName,
        fontSize: 14,
        bold: true,
        color: brand,
        margin: [0, 6, 0, 0],
      },
      ...(context.businessDescription
        ? [
            {
              text: context.businessDescription,
              fontSize: 9.5,
              italics: true,
              color: INK,
              margin: [0, 2, 0, 0],
            },
          ]
        : []),
    ],
  };

  const contactRow: BlockNode = {
    margin: [0, 0, 0, 12],
    columns: [
      {
        width: "*",
        stack: [
          ...(context.phone ? [`Telephone: ${context.phone}`] : []),
          ...(context.email ? [`Email: ${context.email}`] : []),
          ...addressLines(context.address),
        ].map((text) => ({ text, ...body })),
      },
      {
        width: 180,
        alignment: "right",
        stack: [
          ...(context.docNumber ? [{ text: `No: ${context.docNumber}`, bold: true, ...body }] : []),
          { text: `Date: ${date}`, ...body },
        ],
      },
    ],
  };

  const clientRow: BlockNode = {
    margin: [0, 0, 0, 12],
    columns: [
      {
        width: "*",
        stack: [
          {
            text: `Bill To: ${document.client_name ?? ""}`,
            fontSize: 10.5,
            bold: true,
            color: INK,
          },
          ...addressLines(document.client_address).map((text) => ({
            text,
            ...body,
            margin: [0, 2, 0, 0],
          })),
        ],
      },
      {
        width: 210,
        stack: document.due_date
          ? [
              {
                text: `Date Of Supply: ${formatPdfDate(document.due_date)}`,
                bold: true,
                alignment: "right",
                ...body,
              },
            ]
          : [],
      },
    ],
  };

  const style = { fontSize: 10, color: INK, margin: [6, 5, 6, 5] };
  const head = cellStyle({ ...style, bold: true, fillColor: mixColour(brand, 0.85) });
  const cell = cellStyle(style);
  const priced = withoutPricesOnDelivery(context, [2]);
  const rows = context.items.map((item) =>
    priced([
      cell(item.name ?? ""),
      cell(String(itemQuantity(item)), "center"),
      cell(money(lineTotal(item)), "right"),
    ]),
  );
  const itemsTable = withRowSpacingKept({
    margin: [0, 0, 0, 10],
    layout: allRules(0.5, "#B9BFC9"),
    table: {
      headerRows: 1,
      widths: priced(["*", 90, 100]),
      body: [
        priced([head("Description"), head("Quantity", "center"), head("Amount", "right")]),
        ...withFillerRows(rows, 8, style),
      ],
    },
  });

  const totals: Block[] = [
    inkTotalRow("Subtotal", money(context.subtotal)),
    ...(context.discount > 0 ? [inkTotalRow("Discount", `-${money(context.discount)}`)] : []),
    inkTotalRow("Tax", context.taxRate > 0 ? money(context.tax) : "—"),
    inkTotalRow("Grand Total", money(context.total), true),
  ];

  const preparedBy: Block[] = [
    ...(context.signatureUrl
      ? [{ image: context.signatureUrl, fit: [120, 36], margin: [0, 0, 0, 2] }]
      : []),
    {
      text: `${context.docTypeLabel} Prepared By: ${context.signatureName || ".".repeat(42)}      Date: ${date}`,
      ...body,
    },
    ...(context.signatureTitle
      ? [{ text: context.signatureTitle, fontSize: 8.5, color: "#6B7280", margin: [0, 2, 0, 0] }]
      : []),
  ];

  return customPage(
    { pageOrientation: "portrait", pageMargins: [46, 44, 46, 52], footerTerms: true },
    [
      titleBlock,
      contactRow,
      clientRow,
      itemsTable,
      { margin: [0, 0, 0, 22], stack: context.isDeliveryNote ? [] : totals },
      ...preparedBy,
    ],
  );
}

export const produceDesign: DesignEntry = {
  id: "produce",
  name: "Fresh Produce",
  description:
    "Simple centred quotation with tagline, date of supply, three-column table and a prepared-by line.",
  swatch: "#16A34A",
  kind: "custom",
  build: produce,
};
