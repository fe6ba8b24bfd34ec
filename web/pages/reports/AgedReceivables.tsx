import type { Ageing } from "../../data/reportFigures";
import { formatMoney } from "../../documents/model/formatMoney";
import { SectionHeader } from "../../ui/widgets/SectionHeader";

const ROWS: ReadonlyArray<{ label: string; key: keyof Ageing; colour: string }> = [
  { label: "Current (not due)", key: "current", colour: "var(--success)" },
  { label: "1–30 days overdue", key: "days1to30", colour: "#f59e0b" },
  { label: "31–60 days overdue", key: "days31to60", colour: "#f97316" },
  { label: "60+ days overdue", key: "days60plus", colour: "var(--danger)" },
];

export function AgedReceivables({
  ageing,
  outstanding,
  symbol,
}: {
  ageing: Ageing;
  outstanding: number;
  symbol: string;
}) {
  return (
    <section aria-label="Aged Receivables" style={{ minWidth: 0 }}>
      <SectionHeader title="Aged Receivables" subtitle="Outstanding invoice balances by age" />
      <div
        className="card"
        style={{ padding: 20, display: "flex", flexDirection: "column", gap: 14 }}
      >
        {ROWS.map(({ label, key, colour }) => {
          const share = outstanding > 0 ? (ageing[key] / outstanding) * 100 : 0;
          return (
            <div key={key} data-bucket={key}>
              <div style={{ display: "flex", justifyContent: "space-between", marginBottom: 6 }}>
                <span style={{ fontSize: 13, color: "var(--text-2)" }}>{label}</span>
                <span className="mono" style={{ fontWeight: 700, color: "var(--text-1)" }}>
                  {formatMoney(ageing[key], symbol)}
                </span>
              </div>
              <div
                style={{
                  height: 6,
                  borderRadius: 999,
                  background: "var(--surface-2)",
                  overflow: "hidden",
                }}
              >
                <div
                  style={{
                    height: "100%",
                    width: `${share}%`,
                    borderRadius: 999,
                    background: colour,
                    transition: "width 0.4s var(--ease-out)",
                  }}
                />
              </div>
            </div>
          );
        })}
        <div
          style={{
            display: "flex",
            justifyContent: "space-between",
            alignItems: "center",
            borderTop: "1px solid var(--border)",
            paddingTop: 12,
          }}
        >
          <span style={{ fontSize: 14, fontWeight: 700, color: "var(--text-1)" }}>
            Total Outstanding
          </span>
          <span className="mono" style={{ fontSize: 16, fontWeight: 800, color: "var(--danger)" }}>
            {formatMoney(outstanding, symbol)}
          </span>
        </div>
      </div>
    </section>
  );
}
