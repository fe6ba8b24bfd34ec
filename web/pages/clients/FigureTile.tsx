export function FigureTile({
  label,
  value,
  colour,
}: {
  label: string;
  /** One line, or one line each for figures that cannot be added together. */
  value: string | readonly string[];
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
        {[value].flat().map((line) => (
          <div key={line}>{line}</div>
        ))}
      </div>
    </div>
  );
}
