// @vitest-environment happy-dom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { ThemeProvider } from "../ui/theme";
import { StatusBadge } from "./StatusBadge";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

function badge(status: string | null, theme = "light") {
  localStorage.setItem("corvane.theme", theme);
  const { container } = render(
    <ThemeProvider>
      <StatusBadge status={status} />
    </ThemeProvider>,
  );
  return container.querySelector("span");
}

describe("StatusBadge", () => {
  it.each([null, "", "draft"])("draws nothing for %j", (status) => {
    expect(badge(status)).toBeNull();
  });

  it.each([
    ["Paid", "light", "#ecfdf5", "#065f46", "#a7f3d0"],
    ["OVERDUE", "dark", "rgba(239,68,68,0.12)", "#fca5a5", "rgba(239,68,68,0.2)"],
    ["partial", "light", "#fffbeb", "#92400e", "#fde68a"],
    ["converted", "dark", "rgba(139,92,246,0.12)", "#a78bfa", "rgba(139,92,246,0.2)"],
    ["sent", "light", "#eff6ff", "#1d4ed8", "#bfdbfe"],
    ["cancelled", "dark", "rgba(148,163,184,0.08)", "#64748b", "rgba(148,163,184,0.15)"],
    ["unpaid", "light", "#f1f5f9", "#64748b", "#cbd5e1"],
    ["on hold", "dark", "rgba(100,116,139,0.12)", "#94a3b8", "rgba(100,116,139,0.2)"],
  ])("draws %s in the %s theme", (status, theme, background, text, border) => {
    const pill = badge(status, theme) as HTMLElement;
    expect(pill.textContent).toBe(status);
    const expected = document.createElement("span");
    expected.style.background = background;
    expected.style.color = text;
    expected.style.border = `1px solid ${border}`;
    expect(pill.style.background).toBe(expected.style.background);
    expect(pill.style.color).toBe(expected.style.color);
    expect(pill.style.border).toBe(expected.style.border);
  });
});
