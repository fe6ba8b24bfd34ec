import type { PdfContext } from "../pdfContext";
import { formatPdfDate, formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, PageDescription } from "../pdfTypes";
import {
  allRules,
  cellStyle,
  customPage,
  emptyLine,
  INK,
  itemPrice,
  itemQuantity,
  lineTotal,
  reference,
  textLines,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

function detailLine(text: string, bold = false): BlockNode {
  return { text, fontSize: 9, color: INK, bold, margin: [0, 0, 0, 1] };
}

/** A board-style quote: centred logo, title bar, unit descriptions and a signed totals footer. */
export function bld(context: PdfContext): PageDescription {
  const document = context.document;
  const money = (amount: number) => formatPdfMoney(amount, context.sym);
  const clientName = document.client_name ?? "";
  // The board form knows quotes, invoices and credit notes; every other type keeps the quote
  // wording.
  const kind = ["Invoice", "Credit Note"].includes(context.docTypeLabel)
    ? context.docTypeLabel
    : "Quote";

  const titleBar: BlockNode = {
    margin: [0, 0, 0, 8],
    table: {
      widths: ["*"],
      body: [
        [{ text: "", border: [false, true, false, false] }],
        [
          {
            text: `${kind} - ${clientName.toUpperCase()}`,
            fontSize: 12,
            bold: true,
            color: INK,
            alignment: "center",
            margin: [0, 3, 0, 5],
            border: [false, false, false, true],
          },
        ],
      ],
    },
    layout: allRules(1.5, INK),
  };

  const when = (value: string, line: string) => (value ? [detailLine(line)] : []);
  const business: Block[] = [
    detailLine(context.businessName, true),
    ...textLines(context.address).map((line) => detailLine(line)),
    ...when(context.phone, `Tel: ${context.phone}`),
    ...when(context.faxNumber, `Fax: ${context.faxNumber}`),
    ...when(context.email, `Email: ${context.email}`),
    ...when(context.representative, `Representative: ${context.representative}`),
    detailLine(`Reference: ${reference(context, 8)}`),
    ...when(context.taxNumber, `Tax No.: ${context.taxNumber}`),
  ];
  const client: Block[] = [
    detailLine(`Quote To: ${clientName}`),
    ...textLines(document.client_address).map((line) => detailLine(line)),
    ...when(context.clientTaxNumber, `Client Tax No.: ${context.clientTaxNumber}`),
    ...when(context.clientPhone, `Client Cell Phone: ${context.clientPhone}`),
    detailLine(`Date: ${formatPdfDate(document.date)}`),
    ...when(document.due_date ?? "", `Date Required: ${formatPdfDate(document.due_date)}`),
  ];

  const subject: BlockNode = document.subject
    ? {
        text: document.subject,
        fontSize: 11,
        bold: true,
        color: context.primary,
        margin: [0, 12, 0, 6],
      }
    : emptyLine([0, 6, 0, 0]);

  const head = cellStyle({
    fontSize: 9,
    bold: true,
    color: INK,
    fillColor: "#FFECB3",
    margin: [4, 4, 4, 4],
  });
  const cell = cellStyle({ fontSize: 9, color: INK, margin: [4, 3, 4, 3] });
  const priced = withoutPricesOnDelivery(context, [1, 4]);
  const itemsTable = withRowSpacingKept({
    layout: allRules(0.4, "#9CA3AF"),
    table: {
      headerRows: 1,
      widths: priced(["*", 72, 90, 50, 72]),
      body: [
        priced([
          head("Name"),
          head("Price per Unit", "right"),
          head("Unit Description"),
          head("Units", "right"),
          head("Line Price", "right"),
        ]),
        ...context.items.map((item) =>
          priced([
            cell(item.name ?? ""),
            cell(money(itemPrice(item)), "right"),
            cell(item.unit && item.unit !== "EA" ? `Per ${item.unit}` : "Per Unit"),
            cell(String(itemQuantity(item)), "right"),
            cell(money(lineTotal(item)), "right"),
          ]),
        ),
      ],
    },
  });

  const terms = textLines(context.termsAndNotes);
  const termsBlock: BlockNode = terms.length
    ? {
        margin: [0, 16, 0, 16],
        stack: [
          {
            text: "Terms & Conditions",
            fontSize: 9,
            bold: true,
            color: INK,
            margin: [0, 0, 0, 3],
          },
          ...terms.map((line) => ({ text: line, fontSize: 8.5, color: INK, margin: [0, 0, 0, 2] })),
        ],
      }
    : emptyLine([0, 12, 0, 0]);

  const totalRow = (label: string, value: string, style: BlockNode = {}): BlockNode => ({
    margin: [0, 0, 0, 4],
    columns: [
      { text: label, fontSize: 10, color: INK, ...style },
      { text: value, fontSize: 10, color: INK, alignment: "right", ...style },
    ],
  });
  const totals: Block[] = [
    {
      margin: [0, 0, 0, 4],
      columns: [
        { text: "Sub Total", fontSize: 10, color: INK, bold: true },
        { text: money(context.subtotal), fontSize: 10, color: INK, alignment: "right" },
      ],
    },
    ...(context.discount > 0 ? [totalRow("Discount", `-${money(context.discount)}`)] : []),
    ...(context.taxRate > 0 ? [totalRow(`Tax (${context.taxRate}%)`, money(context.tax))] : []),
    {
      canvas: [{ type: "line", x1: 0, y1: 0, x2: 168, y2: 0, lineWidth: 1, lineColor: INK }],
      margin: [0, 2, 0, 4],
    },
    totalRow("Grand Total", money(context.total), { fontSize: 11, bold: true }),
  ];
  const closing: BlockNode = {
    layout: allRules(0.5, INK),
    table: {
      widths: context.isDeliveryNote ? ["*"] : ["*", 190],
      body: [
        [
          {
            margin: [10, 10, 10, 10],
            stack: [
              detailLine(`Date: ${formatPdfDate(document.date)}`),
              emptyLine([0, 0, 0, 8]),
              detailLine(`Name: ${context.businessName}`),
              emptyLine([0, 0, 0, 8]),
              ...(context.signatureUrl
                ? [{ image: context.signatureUrl, fit: [120, 32], margin: [0, 0, 0, 4] }]
                : []),
              detailLine("Signature: ____________________"),
            ],
          },
          ...(context.isDeliveryNote ? [] : [{ margin: [10, 10, 10, 10], stack: totals }]),
        ],
      ],
    },
  };

  return customPage(
    { pageOrientation: "portrait", pageMargins: [40, 36, 40, 44], footerTerms: false },
    [
      context.logoUrl
        ? { image: context.logoUrl, fit: [100, 80], alignment: "center", margin: [0, 0, 0, 6] }
        : emptyLine([0, 0, 0, 6]),
      titleBar,
      {
        columns: [
          { width: "*", stack: business },
          { width: 20, text: "" },
          { width: "*", stack: client },
        ],
      },
      subject,
      itemsTable,
      termsBlock,
      closing,
    ],
  );
}

export const bldDesign: DesignEntry = {
  id: "bld",
  name: "Board (BLD)",
  description:
    "Board-style quote: centred logo, title bar, unit descriptions, amber table header, signature + totals footer.",
  swatch: "#B45309",
  kind: "custom",
  build: bld,
};
