import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { IconTile } from "./IconTile";

export function FormCard({
  icon,
  title,
  subtitle,
  action,
  children,
}: {
  icon?: LucideIcon;
  title: string;
  subtitle?: string;
  action?: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className="card form-card">
      <div style={{ padding: "16px 20px 0", display: "flex", alignItems: "center", gap: 10 }}>
        {icon && (
          <IconTile
            icon={icon}
            colour="var(--brand)"
            background="var(--glow-brand)"
            size={32}
            iconSize={16}
            radius={8}
          />
        )}
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ fontSize: 14, fontWeight: 700, color: "var(--text-1)" }}>{title}</div>
          {subtitle && <div style={{ fontSize: 11.5, color: "var(--text-3)" }}>{subtitle}</div>}
        </div>
        {action}
      </div>
      <div style={{ height: 1, background: "var(--border)", marginTop: 14 }} />
      <div className="form-card-body">{children}</div>
    </div>
  );
}
