// @vitest-environment happy-dom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { nextTheme, readStoredTheme, ThemeProvider, useTheme } from "./theme";

function ThemeProbe() {
  const { theme, toggleTheme } = useTheme();
  return (
    <button type="button" onClick={toggleTheme}>
      {theme}
    </button>
  );
}

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("theme rule", () => {
  it.each([
    ["dark", "dark"],
    ["light", "light"],
    [null, "light"],
  ])("a stored %j starts as %j", (stored, expected) => {
    expect(readStoredTheme({ getItem: () => stored })).toBe(expected);
  });

  it("starts light when storage cannot be read", () => {
    const broken = {
      getItem: () => {
        throw new Error("denied");
      },
    };
    expect(readStoredTheme(broken)).toBe("light");
    expect(readStoredTheme(undefined)).toBe("light");
  });

  it("toggles light to dark and anything else to light", () => {
    expect(nextTheme("light")).toBe("dark");
    expect(nextTheme("dark")).toBe("light");
    expect(nextTheme("sepia")).toBe("light");
  });

  it("shows the theme on the root element and stores each change", () => {
    localStorage.setItem("corvane.theme", "sepia");
    render(
      <ThemeProvider>
        <ThemeProbe />
      </ThemeProvider>,
    );
    expect(document.documentElement.getAttribute("data-theme")).toBe("sepia");
    act(() => screen.getByRole("button").click());
    expect(document.documentElement.getAttribute("data-theme")).toBe("light");
    expect(localStorage.getItem("corvane.theme")).toBe("light");
    act(() => screen.getByRole("button").click());
    expect(localStorage.getItem("corvane.theme")).toBe("dark");
  });

  it("still changes the theme when storage refuses the write", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    render(
      <ThemeProvider>
        <ThemeProbe />
      </ThemeProvider>,
    );
    act(() => screen.getByRole("button").click());
    expect(document.documentElement.getAttribute("data-theme")).toBe("dark");
  });
});
