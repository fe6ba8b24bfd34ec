import type { CSSProperties, ReactNode } from "react";

/** A box of label-and-amount rows, such as the editor's totals. */
export function SummaryBox({
  rows,
}: {
  rows: { label: ReactNode; amount: string; style?: CSSProperties }[];
}) {
  return (
    <div
      style={{
        display: "grid",
        gap: 8,
        padding: 16,
        borderRadius: 10,
        background: "var(--surface-2)",
        border: "1px solid var(--border)",
        color: "var(--text-2)",
      }}
    >
      {rows.map(({ label, amount, style }) => (
        <div
          key={String(label)}
          style={{ display: "flex", justifyContent: "space-between", fontSize: 13.5, ...style }}
        >
          <span>{label}</span>
          <span className="mono" style={{ fontSize: "inherit" }}>
            {amount}
          </span>
        </div>
      ))}
    </div>
  );
}
