import type { LucideIcon } from "lucide-react";
import { FittedFigure } from "../../ui/widgets/FittedFigure";
import { IconTile } from "../../ui/widgets/IconTile";

export function StatCard({
  icon,
  colour,
  label,
  figures,
  subline,
  highlighted,
  onClick,
}: {
  icon: LucideIcon;
  colour: string;
  label: string;
  /**
   * What the card shows, one line each: a money card has one per currency, the first the
   * largest. `compactValue` is a shorter form for a card too narrow to show a value whole.
   */
  figures: ReadonlyArray<{ value: string; compactValue?: string }>;
  subline: string;
  highlighted: boolean;
  onClick?: () => void;
}) {
  return (
    // biome-ignore lint/a11y/useSemanticElements: a card that holds block content, made pressable
    <div
      className="card stat-card-hover"
      role="button"
      tabIndex={0}
      aria-label={label}
      onClick={onClick}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") onClick?.();
      }}
      style={{
        padding: 22,
        position: "relative",
        overflow: "hidden",
        cursor: onClick ? "pointer" : "default",
        minWidth: 0,
      }}
    >
      <div
        style={{
          position: "absolute",
          top: -20,
          right: -20,
          width: 80,
          height: 80,
          borderRadius: "50%",
          background: `color-mix(in srgb, ${colour} 3%, transparent)`,
        }}
      />
      <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between" }}>
        <IconTile icon={icon} colour={colour} size={42} iconSize={20} radius={11} tint={8} />
        {highlighted && (
          <span
            data-testid="stat-alert"
            className="stat-alert"
            style={{
              width: 8,
              height: 8,
              borderRadius: "50%",
              background: "var(--danger)",
              boxShadow: "0 0 0 3px rgba(239,68,68,0.2)",
            }}
          />
        )}
      </div>
      {figures.map(({ value, compactValue }, index) => (
        <FittedFigure
          key={value + String(index)}
          full={value}
          compact={compactValue}
          className="stat-value"
          testId="stat-figure"
          style={{
            marginTop: index === 0 ? 14 : 2,
            fontSize: index === 0 ? undefined : 19,
            color: highlighted ? "var(--danger)" : "var(--text-1)",
          }}
        />
      ))}
      <div style={{ fontSize: 13, fontWeight: 600, marginTop: 6, color: "var(--text-1)" }}>
        {label}
      </div>
      <div style={{ fontSize: 12, color: "var(--text-3)", marginTop: 2 }}>{subline}</div>
    </div>
  );
}
