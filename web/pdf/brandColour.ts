export const DEFAULT_BRAND_COLOUR = "#0A2472";

const SIX_HEX_DIGITS = /^#?([0-9a-fA-F]{6})$/;

/** Six hex digits with or without "#" (case kept); anything else is the default brand colour. */
export function normaliseBrandColour(value: unknown): string {
  if (typeof value !== "string") return DEFAULT_BRAND_COLOUR;
  const match = SIX_HEX_DIGITS.exec(value.trim());
  return match ? `#${match[1]}` : DEFAULT_BRAND_COLOUR;
}

function channels(colour: string): [number, number, number] {
  const hex = normaliseBrandColour(colour).slice(1);
  return [0, 2, 4].map((start) => Number.parseInt(hex.slice(start, start + 2), 16)) as [
    number,
    number,
    number,
  ];
}

/** Towards white for a positive fraction, towards black for a negative one. */
export function mixColour(colour: string, fraction: number): string {
  const target = fraction >= 0 ? 255 : 0;
  const amount = Math.abs(fraction);
  return `#${channels(colour)
    .map((channel) => {
      const mixed = Math.floor(channel + (target - channel) * amount + 0.5);
      return Math.min(255, Math.max(0, mixed)).toString(16).padStart(2, "0");
    })
    .join("")}`;
}

/** Dark ink on light fills, white on the rest. */
export function contrastTextColour(fill: string): string {
  const [red, green, blue] = channels(fill);
  const luminance = (0.299 * red + 0.587 * green + 0.114 * blue) / 255;
  return luminance > 0.6 ? "#111827" : "#FFFFFF";
}
