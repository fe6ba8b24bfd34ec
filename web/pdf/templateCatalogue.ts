export interface TemplateEntry {
  id: string;
  name: string;
  description: string;
  swatch: string;
  kind: "block" | "custom";
}

export const DEFAULT_TEMPLATE_ID = "modern";

/** Every design in the order of every picker. */
export const TEMPLATE_CATALOGUE: readonly TemplateEntry[] = [
  {
    id: "modern",
    name: "Modern",
    description: "Clean accent bar with a striped item table.",
    swatch: "#2563EB",
    kind: "block",
  },
  {
    id: "classic",
    name: "Classic",
    description: "Traditional bordered layout, centred header.",
    swatch: "#1F2937",
    kind: "block",
  },
  {
    id: "compact",
    name: "Compact",
    description: "Tight, space-saving layout for long item lists.",
    swatch: "#0EA5E9",
    kind: "block",
  },
  {
    id: "bold",
    name: "Bold",
    description: "Full-width colour header with a strong total block.",
    swatch: "#7C3AED",
    kind: "block",
  },
  {
    id: "minimal",
    name: "Minimal",
    description: "Ultra-clean, hairline rules and generous white space.",
    swatch: "#9CA3AF",
    kind: "block",
  },
  {
    id: "elegant",
    name: "Elegant",
    description: "Refined serif-style header with an accent rule.",
    swatch: "#B45309",
    kind: "block",
  },
  {
    id: "corporate",
    name: "Corporate",
    description: "Professional panelled header for established firms.",
    swatch: "#0F766E",
    kind: "block",
  },
  {
    id: "monochrome",
    name: "Monochrome",
    description: "Timeless black & white, ignores brand colour.",
    swatch: "#111827",
    kind: "block",
  },
  {
    id: "vibrant",
    name: "Vibrant",
    description: "Colourful header, table and total bands.",
    swatch: "#DB2777",
    kind: "block",
  },
  {
    id: "slate",
    name: "Slate",
    description: "Dark SaaS-style panel header with accent line.",
    swatch: "#0F172A",
    kind: "block",
  },
  {
    id: "blinds",
    name: "Blinds",
    description:
      "Two-column header with logo box, balance-due panel & deposit line. Suits blinds/furnishing quotes.",
    swatch: "#333333",
    kind: "custom",
  },
  {
    id: "orlesk",
    name: "Orlesk",
    description:
      "Landscape construction quote: navy/orange header, UDM + labour columns, materials/labour/transport totals.",
    swatch: "#2B2D78",
    kind: "custom",
  },
  {
    id: "bld",
    name: "Board (BLD)",
    description:
      "Board-style quote: centred logo, title bar, unit descriptions, amber table header, signature + totals footer.",
    swatch: "#B45309",
    kind: "custom",
  },
  {
    id: "market",
    name: "Market Book",
    description:
      "Invoice-book style: qty-first columns, boxed customer & date panel, VAT row, customer + signed-by lines. Suits produce/retail.",
    swatch: "#E53935",
    kind: "custom",
  },
  {
    id: "tours",
    name: "Tours",
    description:
      "Transport/tour quote: centred title & tagline, booking panel, ruled grid, NOTE beside totals, contact footer strip.",
    swatch: "#0E7490",
    kind: "custom",
  },
  {
    id: "produce",
    name: "Fresh Produce",
    description:
      "Simple centred quotation with tagline, date of supply, three-column table and a prepared-by line.",
    swatch: "#16A34A",
    kind: "custom",
  },
  {
    id: "builder",
    name: "Builder Sheet",
    description:
      "Construction worksheet: services header, dotted customer/date lines, MATERIAL / QTY / LABOUR / PRICE grid.",
    swatch: "#78350F",
    kind: "custom",
  },
];

/** The catalogue entry for an id; an unknown or missing id is "modern". */
export function templateEntry(id: unknown): TemplateEntry {
  return (
    TEMPLATE_CATALOGUE.find((entry) => entry.id === id) ?? (TEMPLATE_CATALOGUE[0] as TemplateEntry)
  );
}
