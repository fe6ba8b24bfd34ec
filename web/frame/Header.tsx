import { Plus, Search } from "lucide-react";
import { useLocation, useNavigate } from "react-router";
import { newDocumentRoute, pageTitle } from "./navigation";

const keyCapStyle = {
  padding: "1px 6px",
  borderRadius: 4,
  background: "var(--surface)",
  border: "1px solid var(--border)",
  fontSize: 10,
  fontWeight: 600,
  fontFamily: "'JetBrains Mono', monospace",
  color: "var(--text-3)",
} as const;

/** The palette listens for Ctrl+K on the window; the search button sends the same key. */
function openPalette() {
  window.dispatchEvent(
    new KeyboardEvent("keydown", { key: "k", ctrlKey: true, bubbles: true, cancelable: true }),
  );
}

export function Header() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { title, subtitle } = pageTitle(pathname);
  const createRoute = newDocumentRoute(pathname);

  return (
    <header
      style={{
        height: 64,
        flexShrink: 0,
        background: "var(--surface)",
        borderBottom: "1px solid var(--border)",
        display: "flex",
        alignItems: "center",
        padding: "0 32px",
        gap: 16,
      }}
    >
      <div style={{ flex: 1, minWidth: 0 }}>
        <h1
          style={{
            fontFamily: "Syne, sans-serif",
            fontWeight: 700,
            fontSize: 18,
            color: "var(--text-1)",
            letterSpacing: "-0.4px",
          }}
        >
          {title}
        </h1>
        <div style={{ marginTop: 1, fontSize: 12, color: "var(--text-3)" }}>{subtitle}</div>
      </div>
      <button type="button" className="header-search" onClick={openPalette}>
        <Search size={14} />
        <span style={{ flex: 1, textAlign: "left" }}>Search...</span>
        <kbd style={keyCapStyle}>Ctrl+K</kbd>
      </button>
      {createRoute && (
        <button type="button" className="btn btn-primary" onClick={() => navigate(createRoute)}>
          <Plus size={16} />
          New Document
        </button>
      )}
    </header>
  );
}
