import type { PdfContext } from "../pdfContext";
import { formatPdfDate, formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, PageDescription } from "../pdfTypes";
import {
  allRules,
  cellStyle,
  customPage,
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

/** A transport and tour quote: booking panel, ruled grid, a note beside the totals band. */
export function tours(context: PdfContext): PageDescription {
  const document = context.document;
  const brand = context.primary;
  const money = (amount: number) => formatPdfMoney(amount, context.sym);

  const labelRow = (label: string, value: string, margin: number[]): BlockNode => ({
    margin,
    columns: [
      { width: 60, text: label, fontSize: 9.5, color: INK },
      { width: "*", text: value, fontSize: 9.5, bold: true, color: INK, alignment: "right" },
    ],
  });
  const header: BlockNode = {
    margin: [0, 0, 0, 10],
    columns: [
      {
        width: "*",
        stack: [
          ...(context.logoUrl
            ? [{ image: context.logoUrl, fit: [110, 56], margin: [0, 0, 0, 6] }]
            : []),
          { text: context.businessName, fontSize: 13, bold: true, color: INK },
          ...textLines(context.address).map((line) => ({ text: line, fontSize: 9, color: INK })),
        ],
      },
      {
        width: 190,
        stack: [
          labelRow("Date", formatPdfDate(document.date), [0, 0, 0, 0]),
          ...(context.docNumber
            ? [labelRow(context.docTypeLabel, context.docNumber, [0, 3, 0, 0])]
            : []),
        ],
      },
    ],
  };

  const title: BlockNode = {
    margin: [0, 0, 0, 10],
    stack: [
      {
        text: document.subject || context.docTypeLabel,
        fontSize: 16,
        bold: true,
        color: brand,
        alignment: "center",
      },
      ...(context.businessDescription
        ? [
            {
              text: context.businessDescription,
              fontSize: 9,
              italics: true,
              color: INK,
              alignment: "center",
              margin: [0, 2, 0, 0],
            },
          ]
        : []),
    ],
  };

  const customer: BlockNode = {
    margin: [0, 0, 0, 10],
    layout: allRules(0.8, INK),
    table: {
      widths: ["*"],
      body: [
        [
          {
            margin: [10, 7, 10, 7],
            stack: [
              { text: "Customer", fontSize: 8.5, bold: true, color: brand },
              {
                text: document.client_name ?? "",
                fontSize: 11,
                bold: true,
                color: INK,
                margin: [0, 2, 0, 0],
              },
              ...textLines(document.client_address).map((line) => ({
                text: line,
                fontSize: 9,
                color: INK,
              })),
              ...(context.salesPerson
                ? [
                    {
                      text: `Booking Officer: ${context.salesPerson}`,
                      fontSize: 9,
                      color: INK,
                      margin: [0, 3, 0, 0],
                    },
                  ]
                : []),
            ],
          },
        ],
      ],
    },
  };

  const style = { fontSize: 9.5, color: INK, margin: [6, 4, 6, 4] };
  const head = cellStyle({ ...style, bold: true, color: "#FFFFFF", fillColor: brand });
  const cell = cellStyle(style);
  const priced = withoutPricesOnDelivery(context, [2, 3]);
  const rows = context.items.map((item) =>
    priced([
      cell(item.name ?? ""),
      cell(String(itemQuantity(item)), "center"),
      cell(money(itemPrice(item)), "right"),
      cell(money(lineTotal(item)), "right"),
    ]),
  );
  const itemsTable = withRowSpacingKept({
    margin: [0, 0, 0, 10],
    layout: allRules(0.6, "#8A8F98"),
    table: {
      headerRows: 1,
      widths: priced(["*", 52, 76, 86]),
      body: [
        priced([
          head("Description"),
          head("Qty", "center"),
          head("Rate", "right"),
          head("Total", "right"),
        ]),
        ...withFillerRows(rows, 10, style),
      ],
    },
  });

  const terms = textLines(context.termsAndNotes);
  const amountRow = (label: string, value: string): BlockNode => ({
    margin: [0, 0, 0, 3],
    columns: [
      { text: label, fontSize: 9.5, color: INK },
      { text: value, fontSize: 9.5, color: INK, alignment: "right" },
    ],
  });
  const white = { fontSize: 10.5, bold: true, color: "#FFFFFF" };
  const totals: Block[] = [
    ...(context.discount > 0 ? [amountRow("Discount", `-${money(context.discount)}`)] : []),
    ...(context.taxRate > 0 ? [amountRow(`VAT (${context.taxRate}%)`, money(context.tax))] : []),
    {
      layout: "noBorders",
      table: {
        widths: ["*"],
        body: [
          [
            {
              fillColor: brand,
              margin: [10, 6, 10, 6],
              columns: [
                { text: "TOTALS", ...white },
                { text: money(context.total), alignment: "right", ...white },
              ],
            },
          ],
        ],
      },
    },
  ];
  const noteAndTotals: BlockNode = {
    margin: [0, 0, 0, 16],
    columns: [
      {
        width: "*",
        stack: terms.length
          ? [
              { text: "NOTE:", fontSize: 9.5, bold: true, color: INK },
              ...terms.map((line) => ({
                text: line.toUpperCase(),
                fontSize: 8.5,
                color: INK,
                margin: [0, 2, 0, 0],
              })),
            ]
          : [],
      },
      ...(context.isDeliveryNote
        ? []
        : [
            { width: 16, text: "" },
            { width: 200, stack: totals },
          ]),
    ],
  };

  const strip = { fontSize: 8.5, color: INK };
  const contactStrip: Block[] = [
    {
      canvas: [{ type: "line", x1: 0, y1: 0, x2: 511, y2: 0, lineWidth: 1, lineColor: brand }],
      margin: [0, 0, 0, 6],
    },
    {
      columns: [
        { text: context.email ? `Email: ${context.email}` : "", ...strip },
        { text: context.phone ? `Phone: ${context.phone}` : "", alignment: "center", ...strip },
        {
          text: "Confirm Before Making A Payment",
          italics: true,
          alignment: "right",
          ...strip,
        },
      ],
    },
  ];

  return customPage(
    { pageOrientation: "portrait", pageMargins: [42, 42, 42, 52], footerTerms: false },
    [header, title, customer, itemsTable, noteAndTotals, ...contactStrip],
  );
}

export const toursDesign: DesignEntry = {
  id: "tours",
  name: "Tours",
  description:
    "Transport/tour quote: centred title & tagline, booking panel, ruled grid, NOTE beside totals, contact footer strip.",
  swatch: "#0E7490",
  kind: "custom",
  build: tours,
};
