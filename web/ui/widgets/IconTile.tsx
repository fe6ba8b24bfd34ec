import type { LucideIcon } from "lucide-react";

/** An icon centred on a rounded square, tinted with the icon's own colour unless told otherwise. */
export function IconTile({
  icon: Icon,
  colour,
  size,
  iconSize,
  radius,
  tint = 10,
  background,
}: {
  icon: LucideIcon;
  /** Any CSS colour, a theme variable included. */
  colour: string;
  size: number;
  iconSize: number;
  radius: number;
  /** How much of the colour shows through the tile, in per cent. */
  tint?: number;
  background?: string;
}) {
  return (
    <span
      style={{
        width: size,
        height: size,
        borderRadius: radius,
        background: background ?? `color-mix(in srgb, ${colour} ${tint}%, transparent)`,
        color: colour,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        flexShrink: 0,
      }}
    >
      <Icon size={iconSize} />
    </span>
  );
}
