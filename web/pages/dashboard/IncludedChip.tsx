import { ArrowRight } from "lucide-react";
import { useState } from "react";

const CHIP_STYLE = {
  display: "inline-flex",
  alignItems: "center",
  gap: 4,
  padding: "4px 10px",
  borderRadius: 999,
  font: "inherit",
  fontSize: 12,
  fontWeight: 600,
  border: "1px solid var(--border)",
  background: "var(--surface-2)",
  color: "var(--text-2)",
  transition: "transform 0.2s var(--ease-out)",
} as const;

export function IncludedChip({ label, onOpen }: { label: string; onOpen?: () => void }) {
  const [hovered, setHovered] = useState(false);
  if (!onOpen) return <span style={CHIP_STYLE}>{label}</span>;
  return (
    <button
      type="button"
      onClick={onOpen}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      style={{
        ...CHIP_STYLE,
        cursor: "pointer",
        transform: hovered ? "translateY(-1px)" : "none",
      }}
    >
      {label}
      <ArrowRight size={12} />
    </button>
  );
}
