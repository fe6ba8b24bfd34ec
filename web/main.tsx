import "./fonts.css";
import "./styles.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { decideRouterKind, Frame } from "./frame/Frame";
import { installDesktopBridge, isInsideShell } from "./ui/desktop/desktopBridge";

const routerKind = decideRouterKind(isInsideShell());

installDesktopBridge();

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <Frame routerKind={routerKind} />
    </StrictMode>,
  );
}
