import { bldDesign } from "./designs/bld";
import { blindsDesign } from "./designs/blinds";
import { boldDesign } from "./designs/bold";
import { builderDesign } from "./designs/builder";
import { classicDesign } from "./designs/classic";
import { compactDesign } from "./designs/compact";
import { corporateDesign } from "./designs/corporate";
import type { DesignEntry } from "./designs/designEntry";
import { elegantDesign } from "./designs/elegant";
import { marketDesign } from "./designs/market";
import { minimalDesign } from "./designs/minimal";
import { modernDesign } from "./designs/modern";
import { monochromeDesign } from "./designs/monochrome";
import { orleskDesign } from "./designs/orlesk";
import { produceDesign } from "./designs/produce";
import { slateDesign } from "./designs/slate";
import { toursDesign } from "./designs/tours";
import { vibrantDesign } from "./designs/vibrant";

export type { DesignEntry } from "./designs/designEntry";

export const DEFAULT_TEMPLATE_ID = "modern";

/** Every design in the order of every picker. */
export const TEMPLATE_CATALOGUE: readonly DesignEntry[] = [
  modernDesign,
  classicDesign,
  compactDesign,
  boldDesign,
  minimalDesign,
  elegantDesign,
  corporateDesign,
  monochromeDesign,
  vibrantDesign,
  slateDesign,
  blindsDesign,
  orleskDesign,
  bldDesign,
  marketDesign,
  toursDesign,
  produceDesign,
  builderDesign,
];

/** The design with this id; asking for one that is not in the catalogue is a fault. */
export function designById(id: string): DesignEntry {
  const design = TEMPLATE_CATALOGUE.find((entry) => entry.id === id);
  if (!design) throw new Error(`There is no design "${id}"`);
  return design;
}

/**
 * The design that stored settings choose. Settings that choose none, or one this version does
 * not have (written by a newer version, say), still print: in the default design.
 */
export function chosenDesign(stored: unknown): DesignEntry {
  return TEMPLATE_CATALOGUE.find((entry) => entry.id === stored) ?? designById(DEFAULT_TEMPLATE_ID);
}
