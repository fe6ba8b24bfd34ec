import type { ReactNode } from "react";

export function ChartCard({
  title,
  subtitle,
  aside,
  children,
}: {
  title: string;
  subtitle: string;
  aside?: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className="card chart-container" style={{ padding: 24, minWidth: 0 }}>
      <div style={{ display: "flex", alignItems: "flex-start", gap: 12, marginBottom: 16 }}>
        <div style={{ flex: 1 }}>
          <div style={{ fontSize: 15, fontWeight: 700, color: "var(--text-1)" }}>{title}</div>
          <div style={{ fontSize: 12.5, color: "var(--text-3)", marginTop: 2 }}>{subtitle}</div>
        </div>
        {aside}
      </div>
      {children}
    </div>
  );
}
