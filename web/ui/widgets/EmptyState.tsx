import type { LucideIcon } from "lucide-react";

export function EmptyState({
  icon: Icon,
  title,
  subtitle,
  actionLabel,
  onAction,
}: {
  icon: LucideIcon;
  title: string;
  subtitle: string;
  actionLabel?: string;
  onAction?: () => void;
}) {
  return (
    <div
      style={{
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        justifyContent: "center",
        padding: "64px 24px",
        gap: 16,
        textAlign: "center",
      }}
    >
      <div
        className="empty-state-icon"
        style={{
          width: 80,
          height: 80,
          borderRadius: "50%",
          background: "var(--glow-brand)",
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
        }}
      >
        <Icon size={34} color="var(--brand)" style={{ opacity: 0.6 }} />
      </div>
      <div>
        <div style={{ fontSize: 17, fontWeight: 700, color: "var(--text-1)", marginBottom: 6 }}>
          {title}
        </div>
        <div style={{ fontSize: 13.5, color: "var(--text-3)", maxWidth: 320 }}>{subtitle}</div>
      </div>
      {actionLabel && (
        <button
          type="button"
          className="btn btn-primary"
          style={{ marginTop: 4 }}
          onClick={() => onAction?.()}
        >
          {actionLabel}
        </button>
      )}
    </div>
  );
}
