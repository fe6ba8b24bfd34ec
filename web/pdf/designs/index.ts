import type { PdfContext } from "../pdfContext";
import type { PageDescription } from "../pdfTypes";
import { bld } from "./bld";
import { blinds } from "./blinds";
import { bold } from "./bold";
import { builder } from "./builder";
import { classic } from "./classic";
import { compact } from "./compact";
import { corporate } from "./corporate";
import { elegant } from "./elegant";
import { market } from "./market";
import { minimal } from "./minimal";
import { modern } from "./modern";
import { monochrome } from "./monochrome";
import { orlesk } from "./orlesk";
import { produce } from "./produce";
import { slate } from "./slate";
import { tours } from "./tours";
import { vibrant } from "./vibrant";

export type Design = (context: PdfContext) => PageDescription;

/** The designs built from the shared blocks, keyed by catalogue id. */
export const BLOCK_DESIGNS: Readonly<Record<string, Design>> = {
  modern,
  classic,
  compact,
  bold,
  minimal,
  elegant,
  corporate,
  monochrome,
  vibrant,
  slate,
};

/** The designs with layouts of their own, keyed by catalogue id. */
export const CUSTOM_DESIGNS: Readonly<Record<string, Design>> = {
  blinds,
  orlesk,
  bld,
  market,
  tours,
  produce,
  builder,
};

/** Every design of the catalogue, keyed by id. */
export const DESIGNS: Readonly<Record<string, Design>> = { ...BLOCK_DESIGNS, ...CUSTOM_DESIGNS };
