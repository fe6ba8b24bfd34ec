import type { ReactNode } from "react";

export function SectionHeader({
  title,
  subtitle,
  action,
}: {
  title: string;
  subtitle?: string;
  action?: ReactNode;
}) {
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 12, marginBottom: 16 }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 15, fontWeight: 700, color: "var(--text-1)" }}>{title}</div>
        {subtitle && (
          <div style={{ fontSize: 12.5, color: "var(--text-3)", marginTop: 2 }}>{subtitle}</div>
        )}
      </div>
      {action}
    </div>
  );
}
