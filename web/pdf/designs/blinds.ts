import type { PdfContext } from "../pdfContext";
import { formatPdfDate, formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, PageDescription } from "../pdfTypes";
import {
  customPage,
  emptyLine,
  INK,
  itemPrice,
  itemQuantity,
  lineTotal,
  NO_PADDING,
  reference,
  textLines,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

const MUTED = "#777777";
const PANEL = "#F3F3F3";

/** A blinds and furnishing quote: logo box, balance-due panel and a deposit line. */
export function blinds(context: PdfContext): PageDescription {
  const money = (amount: number) => formatPdfMoney(amount, context.sym);
  const document = context.document;
  // Only a part payment is a deposit; a full payment or none leaves the whole total due.
  const deposit =
    context.amountPaid > 0 && context.amountPaid < context.total ? context.amountPaid : 0;
  const balanceDue = context.total - deposit;
  const ref = reference(context, 8);

  const detail = (line: string): BlockNode => ({
    text: line,
    fontSize: 10,
    color: INK,
    margin: [0, 1, 0, 0],
  });
  const left: Block[] = [
    context.logoUrl
      ? { image: context.logoUrl, fit: [150, 84], margin: [0, 0, 0, 16] }
      : emptyLine([0, 0, 0, 84]),
    { text: context.businessName, fontSize: 10.5, bold: true, color: INK },
    ...[context.businessDescription, context.phone, context.address].flatMap(textLines).map(detail),
    { text: "Bill To:", fontSize: 10.5, color: MUTED, margin: [0, 22, 0, 6] },
    { text: document.client_name ?? "", fontSize: 10.5, bold: true, color: INK },
    ...textLines(document.client_address).map(detail),
  ];

  const labelRow = (label: string, value: string): BlockNode => ({
    columns: [
      { width: "*", text: label, fontSize: 10, color: MUTED, alignment: "right" },
      { width: 110, text: value, fontSize: 10, color: INK, alignment: "right" },
    ],
    margin: [0, 0, 0, 9],
  });
  const rows: BlockNode[] = [labelRow("Date:", formatPdfDate(document.date))];
  if (context.tinNumber) rows.push(labelRow("TIN:", context.tinNumber));
  if (context.salesPerson) rows.push(labelRow("Sales Person:", context.salesPerson));
  if (!context.tinNumber && !context.salesPerson && ref) rows.push(labelRow("No:", ref));
  // A credit note owes nothing: its panel shows what it takes off the invoice.
  const balanceLabel = context.docTypeLabel === "Credit Note" ? "Credited:" : "Balance Due:";
  const balancePanel: BlockNode = {
    margin: [0, 4, 0, 0],
    layout: "noBorders",
    table: {
      widths: ["*"],
      body: [
        [
          {
            fillColor: PANEL,
            margin: [14, 8, 14, 8],
            columns: [
              { text: balanceLabel, fontSize: 11, bold: true, color: INK },
              {
                text: money(balanceDue),
                fontSize: 11,
                bold: true,
                color: INK,
                alignment: "right",
              },
            ],
          },
        ],
      ],
    },
  };
  const right: Block[] = [
    { text: context.docTypeLabel, fontSize: 26, color: INK, alignment: "right" },
    ...(ref
      ? [{ text: `# ${ref}`, fontSize: 11, color: MUTED, alignment: "right", margin: [0, 2, 0, 0] }]
      : []),
    emptyLine([0, 0, 0, 18]),
    ...rows,
    ...(context.isDeliveryNote ? [] : [balancePanel]),
  ];

  const head = (text: string, alignment: string, margin: number[]): BlockNode => ({
    text,
    alignment,
    margin,
    fontSize: 10.4,
    color: "#FFFFFF",
    fillColor: INK,
  });
  const cell = (text: string, alignment: string, margin: number[]): BlockNode => ({
    text,
    alignment,
    margin,
    fontSize: 10.4,
    color: INK,
  });
  const priced = withoutPricesOnDelivery(context, [2, 3]);
  const itemRows = context.items.map((item) => {
    const [first, ...rest] = textLines(item.name);
    return priced([
      {
        margin: [14, 11, 4, 8],
        stack: [
          { text: first || "-", fontSize: 10.4, bold: true, color: INK },
          ...rest.map((line) => ({
            text: line,
            fontSize: 10.4,
            color: MUTED,
            margin: [0, 4, 0, 0],
          })),
        ],
      },
      cell(String(itemQuantity(item)), "center", [0, 11, 0, 8]),
      cell(money(itemPrice(item)), "right", [0, 11, 4, 8]),
      cell(money(lineTotal(item)), "right", [0, 11, 4, 8]),
    ]);
  });
  const itemsTable = withRowSpacingKept({
    margin: [0, 40, 0, 0],
    table: {
      headerRows: 1,
      widths: priced(["*", 60, 72, 76]),
      body: [
        priced([
          head("Item", "left", [14, 8, 4, 8]),
          head("Quantity", "center", [0, 8, 0, 8]),
          head("Rate", "right", [0, 8, 4, 8]),
          head("Amount", "right", [0, 8, 4, 8]),
        ]),
        ...itemRows,
      ],
    },
    layout: {
      ...NO_PADDING,
      hLineWidth: (line: number) => (line === 1 ? 0 : 0.5),
      hLineColor: () => "#E5E7EB",
      vLineWidth: () => 0,
    },
  });

  const totalRows: [string, string][] = [["Subtotal:", money(context.subtotal)]];
  if (context.discount > 0) {
    const percent = Number(document.discount_percent ?? 0);
    const label = percent > 0 ? `Discount (${document.discount_percent}%):` : "Discount:";
    totalRows.push([label, `-${money(context.discount)}`]);
  }
  if (context.taxRate > 0) totalRows.push([`Tax (${context.taxRate}%):`, money(context.tax)]);
  if (deposit > 0) totalRows.push(["Commitment Deposit Paid:", money(deposit)]);
  totalRows.push(["Total:", money(balanceDue)]);
  const totals: BlockNode = {
    margin: [0, 44, 0, 0],
    columns: [
      { width: "*", text: "" },
      {
        width: 250,
        stack: totalRows.map(([label, value], index) => ({
          columns: [
            { width: "*", text: label, fontSize: 10.4, color: MUTED, alignment: "right" },
            { width: 80, text: value, fontSize: 10.4, color: INK, alignment: "right" },
          ],
          margin: [0, 0, 0, index < totalRows.length - 1 ? 10 : 0],
        })),
      },
    ],
  };

  const banking = textLines(context.bankingInfo);
  const terms = textLines(context.termsAndNotes);
  const closing: Block[] =
    banking.length || terms.length
      ? [
          {
            margin: [0, 50, 0, 0],
            stack: [
              ...banking.map((line) => ({
                text: line,
                fontSize: 10.4,
                color: INK,
                margin: [0, 0, 0, 1],
              })),
              ...(banking.length && terms.length ? [emptyLine([0, 0, 0, 22])] : []),
              ...terms.map((line) => ({
                text: line,
                fontSize: 10.4,
                color: INK,
                margin: [0, 0, 0, 11],
              })),
            ],
          },
        ]
      : [];

  return customPage(
    { pageOrientation: "portrait", pageMargins: [44, 48, 44, 48], footerTerms: false },
    [
      {
        columns: [
          { width: "*", stack: left },
          { width: 28, text: "" },
          { width: 230, stack: right },
        ],
      },
      itemsTable,
      ...(context.isDeliveryNote ? [] : [totals]),
      ...closing,
    ],
  );
}

export const blindsDesign: DesignEntry = {
  id: "blinds",
  name: "Blinds",
  description:
    "Two-column header with logo box, balance-due panel & deposit line. Suits blinds/furnishing quotes.",
  swatch: "#333333",
  kind: "custom",
  build: blinds,
};
