import { PERIODS, type PeriodId } from "./reportPeriods";

export function PeriodSelector({
  value,
  onChange,
}: {
  value: PeriodId;
  onChange: (id: PeriodId) => void;
}) {
  return (
    <fieldset
      aria-label="Period"
      style={{
        margin: 0,
        minWidth: 0,
        display: "inline-flex",
        flexWrap: "wrap",
        gap: 2,
        padding: 3,
        borderRadius: 8,
        background: "var(--surface-2)",
        border: "1px solid var(--border)",
      }}
    >
      {PERIODS.map((period) => {
        const chosen = period.id === value;
        return (
          <button
            key={period.id}
            type="button"
            aria-pressed={chosen}
            onClick={() => onChange(period.id)}
            style={{
              padding: "6px 12px",
              borderRadius: 6,
              border: "none",
              font: "inherit",
              fontSize: 13,
              cursor: "pointer",
              fontWeight: chosen ? 700 : 500,
              color: chosen ? "var(--brand)" : "var(--text-2)",
              background: chosen ? "var(--surface)" : "transparent",
              boxShadow: chosen ? "var(--shadow-sm)" : "none",
            }}
          >
            {period.label}
          </button>
        );
      })}
    </fieldset>
  );
}
