import type { ReactNode } from "react";
import { BrowserRouter, MemoryRouter } from "react-router";
import { mayHaveStoredSession } from "../data/backendClient";
import { desktopBridge } from "../ui/files";
import { ThemeProvider } from "../ui/theme";
import { ToastProvider } from "../ui/toasts";
import { AppRoutes } from "./AppRoutes";
import { CommandPalette } from "./CommandPalette";
import { ErrorBoundary } from "./ErrorScreen";
import { MenuCommandListener } from "./MenuCommandListener";
import { chooseRouterKind, memoryStartPath, type RouterKind } from "./routerChoice";

/** Decided once, when the main script starts, before the bridge is installed. */
export function decideRouterKind(insideShell: boolean): RouterKind {
  return chooseRouterKind({
    bridge: desktopBridge() ?? undefined,
    insideShell,
    protocol: window.location.protocol,
  });
}

function Router({ kind, children }: { kind: RouterKind; children: ReactNode }) {
  if (kind === "memory") {
    return (
      <MemoryRouter
        initialEntries={[memoryStartPath(window.location.hash, mayHaveStoredSession())]}
      >
        {children}
      </MemoryRouter>
    );
  }
  return <BrowserRouter>{children}</BrowserRouter>;
}

export function Frame({ routerKind }: { routerKind: RouterKind }) {
  return (
    <ErrorBoundary>
      <ThemeProvider>
        <Router kind={routerKind}>
          <ToastProvider>
            <MenuCommandListener />
            <CommandPalette />
            <AppRoutes />
          </ToastProvider>
        </Router>
      </ThemeProvider>
    </ErrorBoundary>
  );
}
