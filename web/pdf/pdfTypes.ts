/** A block of the PDF writer's page description: a text, a node object or a list of blocks. */
export type Block = string | BlockNode | Block[];

export interface BlockNode {
  [property: string]: unknown;
}

export type Margins = [number, number, number, number];

/** What a design gives the builder: its content and, optionally, its page set-up. */
export interface PageDescription {
  content: Block[];
  pageMargins?: Margins;
  pageOrientation?: "portrait" | "landscape";
  defaultStyle?: BlockNode;
  background?: (currentPage: number, pageSize: { width: number; height: number }) => Block;
  footerTerms?: boolean;
}
