import type { CustomerStatement, StatementEntryKind } from "../documents/model/customerStatement";
import { formatDocumentDate } from "../documents/model/dates";
import { formatMoney } from "../documents/model/formatMoney";
import { contrastTextColour, mixColour, normaliseBrandColour } from "./brandColour";
import { loadPdfMake } from "./loadPdfMake";
import type { PdfSettings } from "./pdfContext";
import type { Block, BlockNode } from "./pdfTypes";

export const ENTRY_LABELS: Record<StatementEntryKind, string> = {
  invoice: "Invoice",
  payment: "Payment",
  receipt: "Receipt",
  credit: "Credit note",
};

export interface StatementHeading {
  clientName: string;
  currencySymbol: string;
}

/**
 * "statement-moyo-hardware-2026-01-01-to-2026-03-31-USD.pdf": a client who deals in several
 * currencies has a statement in each, and their files must not take each other's name.
 */
export function statementFileName(
  clientName: string,
  statement: CustomerStatement,
  currency: string,
  extension: string,
) {
  const client = clientName
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-|-$/g, "");
  const period = `${statement.from}-to-${statement.to}`;
  return `statement-${client || "client"}-${period}-${currency}.${extension}`;
}

/** The statement as the PDF writer's page description, in the business's colours. */
export function statementDefinition(
  statement: CustomerStatement,
  { clientName, currencySymbol }: StatementHeading,
  settings: PdfSettings,
): BlockNode {
  const primary = normaliseBrandColour(settings?.primary_color);
  const onPrimary = contrastTextColour(primary);
  const money = (amount: number) => formatMoney(amount, currencySymbol);
  const businessName = settings?.business_name ?? "Your Business";
  const contact = [settings?.address, settings?.phone, settings?.email].filter(Boolean).join("\n");
  const head = (text: string, alignment = "left") => ({
    text,
    bold: true,
    color: onPrimary,
    fillColor: primary,
    alignment,
  });
  const right = (text: string, extra: BlockNode = {}) => ({ text, alignment: "right", ...extra });
  const rows: Block[][] = [
    [
      head("Date"),
      head("Details"),
      head("Debit", "right"),
      head("Credit", "right"),
      head("Balance", "right"),
    ],
    [
      formatDocumentDate(statement.from),
      { text: "Opening balance", italics: true },
      "",
      "",
      right(money(statement.opening)),
    ],
    ...statement.entries.map((entry) => [
      formatDocumentDate(entry.date),
      `${ENTRY_LABELS[entry.kind]} ${entry.reference}`.trim(),
      right(entry.debit ? money(entry.debit) : ""),
      right(entry.credit ? money(entry.credit) : ""),
      right(money(entry.balance)),
    ]),
    [
      formatDocumentDate(statement.to),
      { text: "Closing balance", bold: true },
      "",
      "",
      right(money(statement.closing), { bold: true }),
    ],
  ];
  const { current, days1to30, days31to60, over60 } = statement.ageing;
  return {
    pageSize: "A4",
    pageMargins: [40, 40, 40, 50],
    defaultStyle: { font: "Roboto", fontSize: 10, color: "#374151" },
    info: { title: `Statement ${clientName}`, author: businessName },
    content: [
      {
        columns: [
          [
            { text: businessName, fontSize: 16, bold: true, color: primary },
            { text: contact, fontSize: 9, margin: [0, 4, 0, 0] },
          ],
          { text: "STATEMENT", fontSize: 22, bold: true, color: primary, alignment: "right" },
        ],
      },
      {
        canvas: [{ type: "line", x1: 0, y1: 8, x2: 515, y2: 8, lineWidth: 2, lineColor: primary }],
      },
      {
        columns: [
          [
            { text: "To", fontSize: 9, color: "#6b7280" },
            { text: clientName, bold: true },
          ],
          right(
            `Period: ${formatDocumentDate(statement.from)} to ${formatDocumentDate(statement.to)}`,
          ),
        ],
        margin: [0, 14, 0, 14],
      },
      {
        table: { headerRows: 1, widths: [70, "*", 80, 80, 85], body: rows },
        layout: {
          hLineColor: () => mixColour(primary, 0.6),
          vLineWidth: () => 0,
          fillColor: (row: number) => (row > 0 && row % 2 === 0 ? mixColour(primary, 0.92) : null),
        },
      },
      { text: "Ageing of the closing balance", bold: true, color: primary, margin: [0, 18, 0, 6] },
      {
        table: {
          widths: ["*", "*", "*", "*", "*"],
          body: [
            [
              head("Current", "right"),
              head("1-30 days", "right"),
              head("31-60 days", "right"),
              head("Over 60 days", "right"),
              head("Balance due", "right"),
            ],
            [
              right(money(current)),
              right(money(days1to30)),
              right(money(days31to60)),
              right(money(over60)),
              right(money(statement.closing), { bold: true }),
            ],
          ],
        },
        layout: { hLineColor: () => mixColour(primary, 0.6), vLineWidth: () => 0 },
      },
    ],
  };
}

/** The statement's PDF bytes, set in the bundled fonts as documents are. */
export async function getStatementPdfBytes(
  statement: CustomerStatement,
  heading: StatementHeading,
  settings: PdfSettings,
): Promise<Uint8Array> {
  const [pdfMake, fallback] = await Promise.all([loadPdfMake(), import("./fonts/fallbackFonts")]);
  const printable = await fallback.withFallbackFonts(
    pdfMake,
    statementDefinition(statement, heading, settings),
  );
  return new Uint8Array(await pdfMake.createPdf(printable.definition).getBuffer());
}
