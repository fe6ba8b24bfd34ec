import { formatMoney } from "../../documents/model/formatMoney";

interface TooltipEntry {
  name?: string | number;
  value?: unknown;
  color?: string;
  payload?: { fill?: string };
}

/** The card shown over every dashboard chart; the "revenue" series is written as money. */
export function ChartTooltip({
  active,
  payload,
  label,
  symbol,
}: {
  active?: boolean;
  payload?: readonly TooltipEntry[];
  label?: string | number;
  symbol: string;
}) {
  if (!active || !payload || payload.length === 0) return null;
  return (
    <div
      style={{
        background: "var(--surface)",
        border: "1px solid var(--border)",
        borderRadius: 10,
        padding: "10px 14px",
        boxShadow: "var(--shadow-lg)",
        fontSize: 12.5,
        color: "var(--text-1)",
      }}
    >
      {label !== undefined && label !== "" && (
        <div style={{ fontWeight: 700, marginBottom: 4 }}>{label}</div>
      )}
      {payload.map((entry) => (
        <div key={String(entry.name)} style={{ display: "flex", alignItems: "center", gap: 6 }}>
          <span
            style={{
              width: 8,
              height: 8,
              borderRadius: 2,
              background: entry.color ?? entry.payload?.fill,
            }}
          />
          <span>
            {entry.name}:{" "}
            <b>
              {entry.name === "revenue"
                ? formatMoney(Number(entry.value), symbol)
                : String(entry.value)}
            </b>
          </span>
        </div>
      ))}
    </div>
  );
}
