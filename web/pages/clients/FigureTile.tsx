export function FigureTile({
  label,
  value,
  colour,
}: {
  label: string;
  value: string;
  colour: string;
}) {
  return (
    <div className="card" style={{ padding: 16, minWidth: 0 }}>
      <div style={{ fontSize: 12, fontWeight: 600, color: "var(--text-3)" }}>{label}</div>
      <div
        style={{
          marginTop: 6,
          fontFamily: "var(--font-display)",
          fontSize: 20,
          fontWeight: 700,
          color: colour,
        }}
      >
        {value}
      </div>
    </div>
  );
}
