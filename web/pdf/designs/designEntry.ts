import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";

/** A design as the pickers show it, and what lays out its pages. */
export interface DesignEntry {
  id: string;
  name: string;
  description: string;
  swatch: string;
  /** "block" designs are built from the shared blocks; "custom" ones have layouts of their own. */
  kind: "block" | "custom";
  build: (context: PdfContext) => PageDescription;
}
