import { ClientBlock } from "../blocks/ClientBlock";
import { ItemsTable, type ItemsTableOptions } from "../blocks/ItemsTable";
import { MetaBlock } from "../blocks/MetaBlock";
import { PaymentSignatureBlock } from "../blocks/PaymentSignatureBlock";
import { SubjectLine } from "../blocks/SubjectLine";
import { TotalsBlock, type TotalsBlockOptions } from "../blocks/TotalsBlock";
import type { PdfContext } from "../pdfContext";
import type { Block, Margins, PageDescription } from "../pdfTypes";

export const A4_WIDTH = 595.28;

/** What one block design sets; everything else is the shared skeleton. */
export interface BlockDesignParts {
  pageMargins: Margins;
  header: Block[];
  clientRowSpace: number;
  clientLabelColour?: string;
  clientNameColour?: string;
  metaLabelColour?: string;
  items?: ItemsTableOptions;
  totals?: TotalsBlockOptions;
  paymentAccent?: string;
  /** Replaces the payment and signature block (vibrant's own panel). */
  closing?: Block;
  defaultStyle?: PageDescription["defaultStyle"];
  background?: PageDescription["background"];
}

export function contentWidth(pageMargins: Margins): number {
  return A4_WIDTH - pageMargins[0] - pageMargins[2];
}

/** Header, client and meta row, subject, items, totals, then payment details and signature. */
export function blockDesign(context: PdfContext, parts: BlockDesignParts): PageDescription {
  const body: Block[] = [
    {
      margin: [0, 0, 0, parts.clientRowSpace],
      columns: [
        ClientBlock(context, parts.clientLabelColour, parts.clientNameColour),
        MetaBlock(context, parts.metaLabelColour),
      ],
    },
    SubjectLine(context),
    ItemsTable(context, parts.items),
    TotalsBlock(context, parts.totals),
    parts.closing ??
      PaymentSignatureBlock(context, parts.paymentAccent, contentWidth(parts.pageMargins)),
  ];
  const description: PageDescription = {
    pageMargins: parts.pageMargins,
    content: [...parts.header, ...body],
  };
  if (parts.defaultStyle) description.defaultStyle = parts.defaultStyle;
  if (parts.background) description.background = parts.background;
  return description;
}

/** A horizontal rule of the given length, thickness and colour. */
export function rule(length: number, thickness: number, colour: string, margin: Margins): Block {
  return {
    canvas: [
      { type: "line", x1: 0, y1: 0, x2: length, y2: 0, lineWidth: thickness, lineColor: colour },
    ],
    margin,
  };
}

/** A filled rectangle, optionally with rounded corners. */
export function bar(width: number, height: number, colour: string, margin: Margins, radius = 0) {
  return {
    canvas: [{ type: "rect", x: 0, y: 0, w: width, h: height, r: radius, color: colour }],
    margin,
  };
}

/** A single-cell panel without rules, filled and padded by its inner margin; full width unless given. */
export function filledPanel(
  fill: string,
  innerMargin: Margins,
  content: Block,
  margin: Margins,
  width: number | "*" = "*",
) {
  return {
    margin,
    layout: "noBorders",
    table: {
      widths: [width],
      body: [[{ fillColor: fill, margin: innerMargin, stack: [content] }]],
    },
  };
}

/**
 * The margin and width of a band across the whole page width and up to its top edge, from pages
 * with `side` pt side margins and a `top` pt top margin: the page keeps its margins, because the
 * writer loses a block's own side margins at a page break but never the page's, and the band
 * reaches out over them. Continuation pages so start below the top margin, where printers print.
 */
export function fullBleed(side: number, top: number, spaceBelow: number) {
  return { margin: [-side, -top, 0, spaceBelow] as Margins, width: A4_WIDTH };
}
