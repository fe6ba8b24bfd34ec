import type { LineItem } from "../../documents/model/documentRecord";
import { itemPrice, itemQuantity } from "../blocks/ItemsTable";
import type { PdfContext } from "../pdfContext";
import { formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode, Margins, PageDescription } from "../pdfTypes";

export { itemPrice, itemQuantity };

/** The ink of the paper forms these designs copy, in place of the block designs' greys. */
export const INK = "#333333";

/** A text split at its line breaks, each line trimmed, the empty ones dropped. */
export function textLines(text: string | null | undefined): string[] {
  return (text ?? "")
    .split(/\r?\n|\r/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
}

/** Money without a symbol ("1,234.50"), for the forms that print plain figures. */
export function plainNumber(amount: number): string {
  return formatPdfMoney(amount, "");
}

/** The document number, else the start of the row id, so that an unnumbered draft is still traceable. */
export function reference(context: PdfContext, idLength: number): string {
  if (context.docNumber) return context.docNumber;
  return (context.document.id ?? "").slice(0, idLength);
}

/**
 * Drops the columns at `moneyColumns` from a table's widths or rows on a delivery note, which is
 * written without prices: its item rows would otherwise print rates and amounts of 0.00.
 */
export function withoutPricesOnDelivery(context: PdfContext, moneyColumns: readonly number[]) {
  return <T>(cells: T[]): T[] =>
    context.isDeliveryNote ? cells.filter((_, index) => !moneyColumns.includes(index)) : cells;
}

/** Labour rate × quantity for an item with a non-zero rate, else 0. */
export function labourAmount(item: LineItem): number {
  const rate = Number(item.labour_rate ?? 0);
  if (!Number.isFinite(rate) || rate === 0) return 0;
  return rate * itemQuantity(item);
}

export function lineTotal(item: LineItem): number {
  return itemPrice(item) * itemQuantity(item);
}

/**
 * Blank rows after the items until the table has `minimum` item rows, so that a short document
 * still looks like a page of the printed book.
 */
export function withFillerRows(rows: Block[][], minimum: number, cell: BlockNode): Block[][] {
  const columns = rows[0]?.length ?? 0;
  const blank = () => Array.from({ length: columns }, () => ({ ...cell, text: " " }));
  const filler = Array.from({ length: Math.max(0, minimum - rows.length) }, blank);
  return [...rows, ...filler];
}

/** A blank line of text, used where a form keeps space for something absent. */
export function emptyLine(margin: Margins): BlockNode {
  return { text: " ", margin };
}

/** An image fitted in a box, or nothing when there is no image. */
export function fittedImage(url: string, width: number, height: number, extra: BlockNode = {}) {
  return url ? [{ image: url, fit: [width, height], ...extra }] : [];
}

/** Cell padding for tables whose cells carry their own inner margins. */
export const NO_PADDING = {
  paddingLeft: () => 0,
  paddingRight: () => 0,
  paddingTop: () => 0,
  paddingBottom: () => 0,
};

/** The writer's cell padding above a row's content when a table layout names none. */
const DEFAULT_PADDING_TOP = 2;

type PaddingRule = (row: number, node: unknown) => number;

/**
 * An items table whose rows keep their top spacing after a page break. The writer drops the
 * top margin of a cell's content when its row moves on to a new page, but repeats the row's top
 * padding there; so the spacing that every cell of a row shares is moved from the cells'
 * margins into the layout's padding, and the page looks the same otherwise.
 */
export function withRowSpacingKept(node: BlockNode): BlockNode {
  const table = node.table as { body: BlockNode[][] };
  const topMargin = (cell: BlockNode) => {
    const margin = cell.margin;
    return Array.isArray(margin) && margin.length === 4 ? Number(margin[1]) : 0;
  };
  const shared = table.body.map((row) => Math.min(...row.map(topMargin)));
  const body = table.body.map((row, index) =>
    row.map((cell) => {
      const lift = shared[index] ?? 0;
      if (lift === 0) return cell;
      const [left, top, right, bottom] = cell.margin as Margins;
      return { ...cell, margin: [left, top - lift, right, bottom] };
    }),
  );
  const layout = (node.layout ?? {}) as BlockNode;
  const padding = (layout.paddingTop as PaddingRule | undefined) ?? (() => DEFAULT_PADDING_TOP);
  return {
    ...node,
    table: { ...table, body },
    layout: {
      ...layout,
      paddingTop: (row: number, tableNode: unknown) => padding(row, tableNode) + (shared[row] ?? 0),
    },
  };
}

/** Every rule of a table in one width and colour. */
export function allRules(width: number, colour: string): BlockNode {
  return {
    hLineWidth: () => width,
    vLineWidth: () => width,
    hLineColor: () => colour,
    vLineColor: () => colour,
  };
}

export interface PageSetup {
  pageOrientation: "portrait" | "landscape";
  pageMargins: Margins;
  footerTerms: boolean;
}

/** Page set-up of a custom design around its content. */
export function customPage(setup: PageSetup, content: Block[]): PageDescription {
  return { ...setup, content };
}

/** A maker of table cells in one style: the text, then its alignment. */
export function cellStyle(style: BlockNode) {
  return (text: string, alignment = "left"): BlockNode => ({ text, alignment, ...style });
}

/** A total row of right-aligned ink texts: the label in a star column, the value in 100 pt. */
export function inkTotalRow(label: string, value: string, bold = false): BlockNode {
  return {
    margin: [0, 2, 0, 2],
    columns: [
      { width: "*", text: label, fontSize: 10, color: INK, bold, alignment: "right" },
      { width: 100, text: value, fontSize: 10, color: INK, bold, alignment: "right" },
    ],
  };
}
