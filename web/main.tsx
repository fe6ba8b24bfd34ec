import "./fonts.css";
import "./styles.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { decideRouterKind, Frame } from "./frame/Frame";
import { installDesktopBridge, isInsideShell } from "./ui/desktop/desktopBridge";

const routerKind = decideRouterKind(isInsideShell());

installDesktopBridge()
  .catch(() => {
    // The frame renders without the bridge; callers take their browser fallbacks.
  })
  .finally(() => {
    const root = document.getElementById("root");
    if (!root) return;
    createRoot(root).render(
      <StrictMode>
        <Frame routerKind={routerKind} />
      </StrictMode>,
    );
  });
