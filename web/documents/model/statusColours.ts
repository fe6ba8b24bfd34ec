export interface BadgeColours {
  background: string;
  text: string;
  border: string;
}

interface ColourFamily {
  statuses: readonly string[];
  light: BadgeColours;
  dark: BadgeColours;
}

const GREY: ColourFamily = {
  statuses: ["draft"],
  light: { background: "#f1f5f9", text: "#64748b", border: "#cbd5e1" },
  dark: { background: "rgba(100,116,139,0.12)", text: "#94a3b8", border: "rgba(100,116,139,0.2)" },
};

const FAMILIES: readonly ColourFamily[] = [
  GREY,
  {
    statuses: ["sent"],
    light: { background: "#eff6ff", text: "#1d4ed8", border: "#bfdbfe" },
    dark: { background: "rgba(59,130,246,0.12)", text: "#60a5fa", border: "rgba(59,130,246,0.2)" },
  },
  {
    statuses: ["accepted", "invoiced", "paid"],
    light: { background: "#ecfdf5", text: "#065f46", border: "#a7f3d0" },
    dark: { background: "rgba(16,185,129,0.12)", text: "#6ee7b7", border: "rgba(16,185,129,0.2)" },
  },
  {
    statuses: ["converted"],
    light: { background: "#f5f3ff", text: "#5b21b6", border: "#ddd6fe" },
    dark: { background: "rgba(139,92,246,0.12)", text: "#a78bfa", border: "rgba(139,92,246,0.2)" },
  },
  {
    statuses: ["rejected", "expired", "overdue"],
    light: { background: "#fef2f2", text: "#991b1b", border: "#fecaca" },
    dark: { background: "rgba(239,68,68,0.12)", text: "#fca5a5", border: "rgba(239,68,68,0.2)" },
  },
  {
    statuses: ["partial"],
    light: { background: "#fffbeb", text: "#92400e", border: "#fde68a" },
    dark: { background: "rgba(245,158,11,0.12)", text: "#fbbf24", border: "rgba(245,158,11,0.2)" },
  },
  {
    statuses: ["cancelled"],
    light: { background: "#f8fafc", text: "#94a3b8", border: "#e2e8f0" },
    dark: {
      background: "rgba(148,163,184,0.08)",
      text: "#64748b",
      border: "rgba(148,163,184,0.15)",
    },
  },
];

/** The colours of a status in the given theme; matched without regard to case, unknown is grey. */
export function statusColours(status: string, theme: string): BadgeColours {
  const key = status.toLowerCase();
  const family = FAMILIES.find((candidate) => candidate.statuses.includes(key)) ?? GREY;
  return theme === "dark" ? family.dark : family.light;
}
