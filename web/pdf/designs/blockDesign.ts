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
  /** Left and right inset of everything after the header, for designs whose header is full-bleed. */
  bodyInset?: number;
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

export function contentWidth(parts: Pick<BlockDesignParts, "pageMargins" | "bodyInset">): number {
  const [left, , right] = parts.pageMargins;
  return A4_WIDTH - left - right - 2 * (parts.bodyInset ?? 0);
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
    parts.closing ?? PaymentSignatureBlock(context, parts.paymentAccent, contentWidth(parts)),
  ];
  const inset = parts.bodyInset ?? 0;
  const description: PageDescription = {
    pageMargins: parts.pageMargins,
    content: [...parts.header, inset ? { margin: [inset, 0, inset, 0], stack: body } : body],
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

/** A full-width single-cell panel without rules, filled and padded by its inner margin. */
export function filledPanel(fill: string, innerMargin: Margins, content: Block, margin: Margins) {
  return {
    margin,
    layout: "noBorders",
    table: { widths: ["*"], body: [[{ fillColor: fill, margin: innerMargin, stack: [content] }]] },
  };
}
