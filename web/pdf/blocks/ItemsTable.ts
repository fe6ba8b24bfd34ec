import type { LineItem } from "../../documents/model/documentRecord";
import type { PdfContext } from "../pdfContext";
import { formatPdfMoney } from "../pdfFormat";
import type { Block, BlockNode } from "../pdfTypes";

export type GridStyle = "full" | "header" | "horizontal" | "bottom";

export interface ItemsTableOptions {
  headerFill?: string;
  headerText?: string;
  zebra?: boolean;
  grid?: GridStyle | string;
  verticalPadding?: number;
  accent?: string;
}

interface TableNode {
  table: { body: unknown[] };
}

function isPresent(value: unknown): boolean {
  return value !== null && value !== undefined && value !== "";
}

export function itemQuantity(item: LineItem): number {
  return isPresent(item.quantity) ? Number(item.quantity) : 1;
}

export function itemPrice(item: LineItem): number {
  return isPresent(item.price) ? Number(item.price) : 0;
}

/** The rule lines of each grid style, as the writer's table layout asks for them. */
function gridLayout(grid: string, accent: string) {
  const hairline = "#E5E7EB";
  const lastLine = (node: TableNode) => node.table.body.length;
  switch (grid) {
    case "full":
      return {
        hLineWidth: () => 0.5,
        hLineColor: (line: number) => (line === 1 ? accent : hairline),
        vLineWidth: () => 0.5,
        vLineColor: () => hairline,
      };
    case "horizontal":
      return {
        hLineWidth: () => 0.5,
        hLineColor: () => hairline,
        vLineWidth: () => 0,
      };
    case "bottom":
      return {
        hLineWidth: (line: number, node: TableNode) =>
          line === 1 || line === lastLine(node) ? 0.8 : 0,
        hLineColor: () => "#D1D5DB",
        vLineWidth: () => 0,
      };
    default:
      return {
        hLineWidth: (line: number, node: TableNode) =>
          line === 0 || line === 1 || line === lastLine(node) ? 1 : 0.5,
        hLineColor: (line: number) => (line === 0 ? accent : hairline),
        vLineWidth: () => 0,
      };
  }
}

export function ItemsTable(context: PdfContext, options: ItemsTableOptions = {}): Block {
  const {
    headerFill = context.primary,
    headerText = "#FFFFFF",
    zebra = true,
    grid = "header",
    verticalPadding = 9,
    accent = context.primary,
  } = options;
  const header = (text: string, alignment: string): BlockNode => ({
    text,
    alignment,
    fontSize: 8,
    bold: true,
    color: headerText,
    fillColor: headerFill,
    characterSpacing: 0.5,
  });
  const cell = (text: string, extra: BlockNode = {}): BlockNode => ({
    text,
    fontSize: 10,
    color: "#374151",
    ...extra,
  });

  let widths: (number | string)[];
  let body: BlockNode[][];
  if (context.isDeliveryNote) {
    widths = ["*", 90, 110];
    body = [
      [header("DESCRIPTION", "left"), header("UNIT", "center"), header("QTY DELIVERED", "center")],
      ...context.items.map((item) => [
        cell(item.name ?? "", { color: "#111827" }),
        cell(item.unit ? item.unit : "—", { alignment: "center" }),
        cell(String(itemQuantity(item)), { alignment: "center", bold: true, color: "#111827" }),
      ]),
    ];
  } else {
    widths = ["*", 50, 80, 80];
    body = [
      [
        header("DESCRIPTION", "left"),
        header("QTY", "center"),
        header("UNIT PRICE", "right"),
        header("TOTAL", "right"),
      ],
      ...context.items.map((item) => {
        const price = itemPrice(item);
        const quantity = itemQuantity(item);
        return [
          cell(item.name ?? "", { color: "#111827" }),
          cell(String(quantity), { alignment: "center" }),
          cell(formatPdfMoney(price, context.sym), { alignment: "right" }),
          cell(formatPdfMoney(price * quantity, context.sym), {
            alignment: "right",
            bold: true,
            color: "#111827",
          }),
        ];
      }),
    ];
  }

  return {
    margin: [0, 0, 0, 24],
    table: { headerRows: 1, widths, body },
    layout: {
      ...gridLayout(grid, accent),
      fillColor: (row: number) => {
        if (row === 0 || !zebra) return null;
        return row % 2 === 1 ? "#FFFFFF" : "#F9FAFB";
      },
      paddingLeft: () => 10,
      paddingRight: () => 10,
      paddingTop: () => verticalPadding,
      paddingBottom: () => verticalPadding,
    },
  };
}
