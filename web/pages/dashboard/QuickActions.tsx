import { ChevronRight, ClipboardList, FileText, Receipt, Truck } from "lucide-react";
import { useNavigate } from "react-router";
import { IconTile } from "../../ui/widgets/IconTile";

const QUICK_ACTIONS = [
  { label: "New Quotation", type: "Quote", colour: "#3b82f6", icon: FileText },
  { label: "New Invoice", type: "Invoice", colour: "var(--success)", icon: Receipt },
  { label: "Delivery Note", type: "Delivery Note", colour: "#f59e0b", icon: Truck },
  { label: "New Receipt", type: "Receipt", colour: "#14b8a6", icon: ClipboardList },
] as const;

export function QuickActions() {
  const navigate = useNavigate();
  return (
    <div style={{ width: 280, flexShrink: 0, maxWidth: "100%" }}>
      <div
        style={{
          fontSize: 13,
          fontWeight: 700,
          textTransform: "uppercase",
          letterSpacing: 0.8,
          color: "var(--text-2)",
          marginBottom: 12,
        }}
      >
        Quick Actions
      </div>
      <div style={{ display: "flex", flexDirection: "column", gap: 8 }}>
        {QUICK_ACTIONS.map(({ label, type, colour, icon }) => (
          <button
            key={type}
            type="button"
            className="quick-action"
            style={{ font: "inherit", color: "var(--text-1)", textAlign: "left" }}
            onClick={() => navigate(`/create?type=${encodeURIComponent(type)}`)}
          >
            <IconTile icon={icon} colour={colour} size={38} iconSize={18} radius={10} tint={8} />
            <span style={{ flex: 1, fontSize: 13.5, fontWeight: 600 }}>{label}</span>
            <ChevronRight size={16} color="var(--text-3)" />
          </button>
        ))}
      </div>
    </div>
  );
}
