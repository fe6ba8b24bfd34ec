import { createContext, type ReactNode, useContext, useLayoutEffect, useState } from "react";

export const THEME_STORAGE_KEY = "corvane.theme";

/** "light" or "dark"; any other stored value draws the light colours. */
export type Theme = string;

interface ThemeValue {
  theme: Theme;
  toggleTheme: () => void;
}

const ThemeContext = createContext<ThemeValue>({ theme: "light", toggleTheme: () => {} });

export function readStoredTheme(storage: Pick<Storage, "getItem"> | undefined): Theme {
  try {
    return storage?.getItem(THEME_STORAGE_KEY) ?? "light";
  } catch {
    return "light";
  }
}

export function nextTheme(theme: Theme): Theme {
  return theme === "light" ? "dark" : "light";
}

function browserStorage(): Storage | undefined {
  try {
    return window.localStorage;
  } catch {
    return undefined;
  }
}

export function ThemeProvider({ children }: { children: ReactNode }) {
  const [theme, setTheme] = useState<Theme>(() => readStoredTheme(browserStorage()));

  useLayoutEffect(() => {
    document.documentElement.setAttribute("data-theme", theme);
    try {
      browserStorage()?.setItem(THEME_STORAGE_KEY, theme);
    } catch {
      // The theme still changes for this run.
    }
  }, [theme]);

  const toggleTheme = () => setTheme((current) => nextTheme(current));
  return <ThemeContext.Provider value={{ theme, toggleTheme }}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeValue {
  return useContext(ThemeContext);
}
