import {
  BellRing,
  Building2,
  Database,
  FileText,
  LayoutTemplate,
  type LucideIcon,
  Moon,
  Palette,
  PenLine,
  Sun,
} from "lucide-react";
import { useTheme } from "../../ui/theme";
import type { SectionId } from "./settingsForm";

const SECTIONS: ReadonlyArray<{ id: SectionId; label: string; icon: LucideIcon }> = [
  { id: "profile", label: "Business Profile", icon: Building2 },
  { id: "appearance", label: "Appearance", icon: Palette },
  { id: "templates", label: "PDF Template", icon: LayoutTemplate },
  { id: "signature", label: "Signature", icon: PenLine },
  { id: "documents", label: "Documents", icon: FileText },
  { id: "reminders", label: "Payment Reminders", icon: BellRing },
  { id: "data", label: "Data & Billing", icon: Database },
];

export function SettingsRail({
  section,
  onSelect,
}: {
  section: SectionId;
  onSelect: (id: SectionId) => void;
}) {
  const { theme, toggleTheme } = useTheme();
  const dark = theme === "dark";
  return (
    <nav
      aria-label="Settings sections"
      style={{
        display: "flex",
        flexDirection: "column",
        gap: 2,
        padding: "20px 12px",
        background: "var(--surface)",
        borderRight: "1px solid var(--border)",
        boxSizing: "border-box",
      }}
    >
      {SECTIONS.map(({ id, label, icon: Icon }) => {
        const selected = id === section;
        return (
          <button
            key={id}
            type="button"
            aria-current={selected ? "page" : undefined}
            onClick={() => onSelect(id)}
            style={{
              display: "flex",
              alignItems: "center",
              gap: 10,
              padding: "10px 14px",
              borderRadius: 8,
              border: "none",
              font: "inherit",
              fontSize: 13.5,
              textAlign: "left",
              cursor: "pointer",
              fontWeight: selected ? 700 : 500,
              color: selected ? "var(--brand)" : "var(--text-2)",
              background: selected ? "var(--glow-brand)" : "transparent",
            }}
          >
            <Icon size={16} />
            {label}
          </button>
        );
      })}
      <div style={{ flex: 1 }} />
      <div
        style={{
          display: "flex",
          alignItems: "center",
          gap: 10,
          padding: "14px 14px 0",
          marginTop: 12,
          borderTop: "1px solid var(--border)",
          fontSize: 13.5,
          color: "var(--text-2)",
        }}
      >
        {dark ? <Sun size={16} color="#fbbf24" /> : <Moon size={16} />}
        <span style={{ flex: 1 }}>{dark ? "Light Mode" : "Dark Mode"}</span>
        <button
          type="button"
          className="theme-toggle"
          aria-label="Toggle theme"
          onClick={toggleTheme}
        />
      </div>
    </nav>
  );
}
