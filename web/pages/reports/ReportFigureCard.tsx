import type { LucideIcon } from "lucide-react";
import { FittedFigure } from "../../ui/widgets/FittedFigure";
import { IconTile } from "../../ui/widgets/IconTile";

export function ReportFigureCard({
  icon,
  colour,
  label,
  value,
  compactValue,
}: {
  icon: LucideIcon;
  colour: string;
  label: string;
  value: string;
  /** A shorter form of `value` for a card too narrow to show it whole. */
  compactValue?: string;
}) {
  return (
    <section className="card" aria-label={label} style={{ padding: 20, minWidth: 0 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
        <IconTile icon={icon} colour={colour} size={36} iconSize={18} radius={9} />
        <span style={{ fontSize: 13, fontWeight: 600, color: "var(--text-3)" }}>{label}</span>
      </div>
      <FittedFigure
        full={value}
        compact={compactValue}
        testId="figure-value"
        style={{
          marginTop: 14,
          fontFamily: "var(--font-display)",
          fontSize: 24,
          fontWeight: 700,
          color: "var(--text-1)",
        }}
      />
    </section>
  );
}
