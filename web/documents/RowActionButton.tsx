import type { LucideIcon } from "lucide-react";
import { useState } from "react";

/** One icon button of a row; the dangerous one turns red under the pointer. */
export function RowActionButton({
  icon: Icon,
  label,
  danger = false,
  onClick,
}: {
  icon: LucideIcon;
  label: string;
  danger?: boolean;
  onClick: () => void;
}) {
  const [hovered, setHovered] = useState(false);
  return (
    <button
      type="button"
      className="btn btn-ghost btn-icon"
      title={label}
      aria-label={label}
      style={{ width: 30, height: 30, color: danger && hovered ? "var(--danger)" : undefined }}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      onClick={onClick}
    >
      <Icon size={15} />
    </button>
  );
}
