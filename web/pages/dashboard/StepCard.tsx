import { ArrowRight, Check, type LucideIcon } from "lucide-react";
import { useState } from "react";
import type { ChecklistStep } from "./dashboardFigures";

export function StepCard({
  step,
  number,
  icon: Icon,
  done,
  next,
  onOpen,
}: {
  step: ChecklistStep;
  number: number;
  icon: LucideIcon;
  done: boolean;
  next: boolean;
  onOpen: () => void;
}) {
  const [hovered, setHovered] = useState(false);
  const lifted = hovered && !done;
  return (
    <button
      type="button"
      data-step={step.key}
      data-done={done}
      onClick={onOpen}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      style={{
        position: "relative",
        textAlign: "left",
        padding: 16,
        borderRadius: 14,
        border: `1.5px solid ${done ? "rgba(16,185,129,0.25)" : next ? "var(--brand)" : "var(--border)"}`,
        background: done ? "rgba(16,185,129,0.05)" : next ? "var(--glow-brand)" : "var(--surface)",
        cursor: "pointer",
        color: "var(--text-1)",
        font: "inherit",
        transform: lifted ? "translateY(-2px)" : "none",
        boxShadow: lifted ? "var(--shadow-lg)" : "none",
        transition: "all 0.25s var(--ease-out)",
      }}
    >
      {next && (
        <span
          style={{
            position: "absolute",
            top: -9,
            left: 14,
            padding: "2px 8px",
            borderRadius: 999,
            fontSize: 10,
            fontWeight: 800,
            textTransform: "uppercase",
            letterSpacing: 0.5,
            color: "#fff",
            background: "var(--brand)",
          }}
        >
          Start here
        </span>
      )}
      <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between" }}>
        <div
          style={{
            width: 38,
            height: 38,
            borderRadius: 10,
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            background: done ? "var(--success)" : "rgba(59,130,246,0.12)",
          }}
        >
          {done ? <Check size={18} color="#fff" /> : <Icon size={18} color="var(--brand)" />}
        </div>
        {!done && (
          <span
            style={{
              width: 22,
              height: 22,
              borderRadius: "50%",
              border: "1px solid var(--border)",
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              fontSize: 11,
              fontWeight: 700,
              color: "var(--text-3)",
            }}
          >
            {number}
          </span>
        )}
      </div>
      <div
        style={{
          marginTop: 12,
          fontSize: 14,
          fontWeight: 700,
          textDecoration: done ? "line-through" : "none",
          textDecorationColor: "rgba(16,185,129,0.5)",
        }}
      >
        {step.title}
      </div>
      <div style={{ marginTop: 4, fontSize: 12, color: "var(--text-3)", lineHeight: 1.45 }}>
        {step.description}
      </div>
      <div style={{ marginTop: 10 }}>
        {done ? (
          <span style={{ fontSize: 12, fontWeight: 700, color: "var(--success)" }}>Done</span>
        ) : (
          <span
            style={{
              display: "inline-flex",
              alignItems: "center",
              gap: 4,
              fontSize: 12.5,
              fontWeight: 700,
              color: "var(--brand)",
            }}
          >
            {step.action}
            <ArrowRight size={13} />
          </span>
        )}
      </div>
    </button>
  );
}
