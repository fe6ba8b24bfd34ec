import type { PdfContext } from "../pdfContext";
import { formatPdfDate } from "../pdfFormat";
import type { Block, BlockNode, Margins, PageDescription } from "../pdfTypes";
import {
  allRules,
  cellStyle,
  customPage,
  emptyLine,
  INK,
  itemPrice,
  itemQuantity,
  labourAmount,
  lineTotal,
  plainNumber,
  reference,
  textLines,
  withoutPricesOnDelivery,
  withRowSpacingKept,
} from "./customRules";
import type { DesignEntry } from "./designEntry";

const NAVY = "#2B2D78";
const ORANGE = "#F47716";
const RED = "#E91D2D";
const REGISTRATION_WORDS = /vat|vendor|bp no|tax/i;

/** The large name, trading line and subtitle: a construction firm trades under the Orlesk name. */
export function orleskNames(businessName: string, description: string) {
  if (/construction/i.test(businessName)) {
    const rest = businessName
      .replace(/construction/i, "")
      .replace(/\s+/g, " ")
      .trim();
    return {
      largeName: rest ? rest.toUpperCase() : "ORLESK",
      tradingLine: "Orlesk Investments t/a",
      subtitle: "CONSTRUCTION",
    };
  }
  return {
    largeName: businessName ? businessName.toUpperCase() : "ORLESK",
    tradingLine: "",
    subtitle: description.toUpperCase(),
  };
}

/** Paragraphs of a text: runs of lines separated by an empty line. */
function paragraphs(text: string): string[][] {
  return text
    .split(/\r?\n\s*\r?\n/)
    .map(textLines)
    .filter((lines) => lines.length > 0);
}

/**
 * Roboto has no glyph for the divider's "▰" marks, so they are drawn: five slanted navy bars
 * spaced like the characters of " ▰ ▰ ▰ ▰ ▰ " at 9 pt.
 */
function dividerMarks(): BlockNode {
  const marks = [0, 1, 2, 3, 4].map((index) => {
    const x = 3 + index * 11;
    return {
      type: "polyline",
      closePath: true,
      color: NAVY,
      lineColor: NAVY,
      points: [
        { x: x + 2, y: 0 },
        { x: x + 8, y: 0 },
        { x: x + 6, y: 8 },
        { x, y: 8 },
      ],
    };
  });
  return { width: 62, margin: [4, 0.5, 4, 0], canvas: marks };
}

/** A landscape construction quotation: materials, labour and transport priced apart. */
export function orlesk(context: PdfContext): PageDescription {
  const document = context.document;
  const names = orleskNames(context.businessName, context.businessDescription);
  const title = context.docTypeLabel === "Quote" ? "QUOTATION" : context.typeLabel;
  const ref = reference(context, 5);

  const materials = Math.max(context.subtotal - context.discount, 0);
  const labourPercent = context.taxRate > 0 ? context.taxRate : 15;
  const percentageLabour = (materials * labourPercent) / 100;
  const itemLabour = context.items.reduce((sum, item) => sum + labourAmount(item), 0);
  const transport = Math.max(context.transportAndFood, 0);
  const grandTotal = materials + percentageLabour + itemLabour + transport;

  const orangeLine = (text: string): BlockNode => ({ text, fontSize: 9, color: ORANGE });
  const header: BlockNode = {
    columns: [
      {
        width: 94,
        stack: context.logoUrl
          ? [{ image: context.logoUrl, fit: [90, 90] }]
          : [
              { canvas: [{ type: "rect", x: 0, y: 0, w: 46, h: 46, color: NAVY }] },
              {
                canvas: [{ type: "rect", x: 0, y: 0, w: 28, h: 28, color: ORANGE }],
                margin: [0, 2, 0, 0],
              },
            ],
      },
      {
        width: "*",
        stack: [
          names.tradingLine
            ? { text: names.tradingLine, fontSize: 7, color: INK, margin: [0, 8, 0, 0] }
            : emptyLine([0, 8, 0, 0]),
          {
            text: names.largeName,
            fontSize: 28,
            bold: true,
            color: NAVY,
            characterSpacing: 4,
          },
          ...(names.subtitle
            ? [{ text: names.subtitle, fontSize: 17, color: ORANGE, characterSpacing: 2 }]
            : []),
        ],
      },
      {
        width: 200,
        stack: [
          ...(context.phone ? [orangeLine(`Cell:  ${context.phone}`)] : []),
          ...(context.email ? [orangeLine(`Email:  ${context.email}`)] : []),
          ...textLines(context.address).map(orangeLine),
        ],
      },
    ],
  };

  const orangeBar = {
    width: "*",
    canvas: [{ type: "rect", x: 0, y: 0, w: 280, h: 9, color: ORANGE }],
  };
  const divider: BlockNode = {
    margin: [0, 8, 0, 7],
    columns: [orangeBar, dividerMarks(), orangeBar],
  };

  const titleRow: BlockNode = {
    margin: [0, 0, 0, 7],
    columns: [
      { width: "*", text: title, fontSize: 14, bold: true, color: RED, alignment: "center" },
      ...(ref
        ? [
            {
              width: 120,
              text: ref,
              fontSize: 14,
              bold: true,
              color: RED,
              alignment: "right",
            },
          ]
        : []),
    ],
  };

  const clientLines = [document.client_name ?? "", ...textLines(document.client_address)]
    .filter((line) => line.trim() !== "")
    .slice(0, 3);
  const boxedField = (text: string, fontSize: number): BlockNode => ({
    margin: [0, 0, 0, 3],
    layout: allRules(1, INK),
    table: {
      widths: ["*"],
      body: [[{ text, fontSize, bold: true, color: INK, margin: [5, 4, 5, 4] }]],
    },
  });
  const registration = REGISTRATION_WORDS.test(context.businessDescription)
    ? context.businessDescription
    : "VAT No:        Vendor No:        BP No:";
  const clientPanel: BlockNode = {
    margin: [0, 0, 0, 6],
    layout: allRules(1.4, INK),
    table: {
      widths: ["*"],
      body: [
        [
          {
            margin: [7, 7, 7, 7],
            columns: [
              {
                width: "*",
                stack: [0, 1, 2].map((index) => ({
                  text: (clientLines[index] ?? " ").toUpperCase(),
                  fontSize: 12,
                  bold: true,
                  color: INK,
                  margin: [0, 0, 0, 6],
                })),
              },
              { width: 16, text: "" },
              {
                width: 220,
                stack: [
                  boxedField(registration, 7),
                  boxedField(`Date:   ${formatPdfDate(document.date).toUpperCase()}`, 10),
                  boxedField("Order No:", 10),
                ],
              },
            ],
          },
        ],
      ],
    },
  };

  const section: BlockNode = {
    text: (document.subject || "MATERIALS").toUpperCase(),
    fontSize: 13,
    bold: true,
    color: INK,
    margin: [14, 0, 0, 2],
  };

  const head = (text: string) =>
    cellStyle({ fontSize: 8, bold: true, color: INK, margin: [1, 3, 1, 3] })(text, "center");
  const cell = cellStyle({ fontSize: 9.5, color: INK, margin: [3, 3, 3, 3] });
  const priced = withoutPricesOnDelivery(context, [4, 5, 6, 7]);
  const itemRows = context.items.map((item, index) => {
    const rate = Number(item.labour_rate ?? 0);
    const labour = labourAmount(item);
    return priced([
      cell(String(index + 1), "center"),
      cell(item.name ?? ""),
      cell(item.unit || "EA", "center"),
      cell(String(itemQuantity(item)), "right"),
      cell(plainNumber(itemPrice(item)), "right"),
      cell(plainNumber(lineTotal(item)), "right"),
      cell(Number.isFinite(rate) && rate !== 0 ? plainNumber(rate) : "", "right"),
      cell(labour > 0 ? plainNumber(labour) : "", "right"),
    ]);
  });
  // The materials amount stands under "Total Materials", so three cells lie between.
  const materialsRow = [
    cell(""),
    cell("Total Materials Cost"),
    ...[1, 2, 3].map(() => cell("")),
    cell(plainNumber(materials), "right"),
    cell(""),
    cell(""),
  ];
  const itemsTable = withRowSpacingKept({
    margin: [0, 0, 0, 8],
    layout: allRules(0.8, INK),
    table: {
      headerRows: 1,
      widths: priced([24, "*", 30, 36, 52, 60, 46, 52]),
      body: [
        priced(
          [
            "Ref",
            "Description",
            "Unit\nUDM",
            "QTY",
            "Unit\nRate",
            "Total\nMaterials",
            "Labour\nRate",
            "Labour\nAmount",
          ].map(head),
        ),
        ...itemRows,
        ...(context.isDeliveryNote ? [] : [materialsRow]),
      ],
    },
  });

  const found = paragraphs(context.bankingInfo);
  const bankingColumn = (lines: string[] | undefined, placeholder: string): BlockNode => ({
    width: "*",
    stack: (lines ?? [placeholder]).map((line, index) => ({
      text: line,
      fontSize: 8,
      color: INK,
      bold: index === 0,
    })),
  });
  const terms = textLines(context.termsAndNotes);
  const leftBottom: Block[] = [
    {
      columns: [
        bankingColumn(found[0], "Banking Details"),
        { width: 20, text: "" },
        bankingColumn(found[1], "FCA Details"),
      ],
    },
    emptyLine([0, 0, 0, 10]),
    {
      columns: [
        {
          width: 150,
          stack: [
            ...(context.signatureUrl ? [{ image: context.signatureUrl, fit: [120, 36] }] : []),
            {
              text: "Signature: .........................",
              fontSize: 8.5,
              color: INK,
              margin: [0, 2, 0, 0],
            },
            { text: "Prepared by", fontSize: 8.5, color: INK, margin: [74, 0, 0, 0] },
          ],
        },
        {
          width: "*",
          stack: terms.length
            ? [
                { text: "Terms", fontSize: 9, bold: true, color: RED, alignment: "center" },
                ...terms.map((line) => ({ text: line, fontSize: 8, color: RED })),
              ]
            : [],
        },
      ],
    },
  ];

  const totalRow = (label: string, value: number, strong = false): BlockNode => ({
    columns: [
      { width: "*", text: label, fontSize: 10, bold: true, color: INK, alignment: "right" },
      {
        width: 60,
        margin: [4, 0, 0, 3] as Margins,
        layout: allRules(0.8, INK),
        table: {
          widths: ["*"],
          body: [
            [
              {
                text: plainNumber(value),
                fontSize: 10,
                color: INK,
                bold: strong,
                alignment: "right",
                margin: [3, 2, 3, 2],
              },
            ],
          ],
        },
      },
    ],
  });
  const totals: BlockNode[] = [
    totalRow("materials cost", materials),
    totalRow(`Labour ${labourPercent}% of materials`, percentageLabour),
    ...(itemLabour > 0 ? [totalRow("Labour Amount", itemLabour)] : []),
    totalRow("Transport & Food", transport),
    totalRow("Grand Total", grandTotal, true),
  ];

  return customPage(
    { pageOrientation: "landscape", pageMargins: [28, 28, 28, 36], footerTerms: false },
    [
      header,
      divider,
      titleRow,
      clientPanel,
      section,
      itemsTable,
      {
        margin: [0, 8, 0, 0],
        columns: [
          { width: "*", stack: leftBottom },
          // A few boxed rows: moved whole to the next page rather than split, or cut to a sliver.
          ...(context.isDeliveryNote ? [] : [{ width: 200, stack: totals, unbreakable: true }]),
        ],
      },
    ],
  );
}

export const orleskDesign: DesignEntry = {
  id: "orlesk",
  name: "Orlesk",
  description:
    "Landscape construction quote: navy/orange header, UDM + labour columns, materials/labour/transport totals.",
  swatch: "#2B2D78",
  kind: "custom",
  build: orlesk,
};
