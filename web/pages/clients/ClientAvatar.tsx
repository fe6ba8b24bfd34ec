import { initials } from "./clientFigures";

export function ClientAvatar({
  name,
  size,
  filled,
}: {
  name: string;
  size: number;
  filled: boolean;
}) {
  return (
    <div
      aria-hidden="true"
      style={{
        width: size,
        height: size,
        borderRadius: "50%",
        flexShrink: 0,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        fontSize: size * 0.36,
        fontWeight: 700,
        color: filled ? "#fff" : "var(--brand)",
        background: filled
          ? "linear-gradient(135deg, var(--brand), var(--brand-dark))"
          : "var(--glow-brand)",
      }}
    >
      {initials(name)}
    </div>
  );
}
