import { ArrowRight, Search, Zap } from "lucide-react";
import { type KeyboardEvent as ReactKeyboardEvent, useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { filterPalette, moveSelection, PALETTE_ENTRIES, type PaletteEntry } from "./paletteEntries";

const MONO = "'JetBrains Mono', monospace";

const footerKeyCap = {
  padding: "1px 5px",
  borderRadius: 4,
  background: "var(--surface-2)",
  border: "1px solid var(--border)",
  fontSize: 10,
  fontFamily: MONO,
} as const;

export function CommandPalette() {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const [selected, setSelected] = useState(0);
  const inputRef = useRef<HTMLInputElement>(null);
  const navigate = useNavigate();

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && event.key === "k") {
        event.preventDefault();
        setOpen((current) => !current);
      } else if (event.key === "Escape") {
        setOpen(false);
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  useEffect(() => {
    if (!open) return;
    setQuery("");
    setSelected(0);
    const timer = setTimeout(() => inputRef.current?.focus(), 50);
    return () => clearTimeout(timer);
  }, [open]);

  if (!open) return null;

  const groups = filterPalette(PALETTE_ENTRIES, query);
  const shown = groups.flatMap((group) => group.entries);

  const run = (entry: PaletteEntry) => {
    setOpen(false);
    navigate(entry.route);
  };

  const onKeyDown = (event: ReactKeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setSelected((index) => moveSelection(index, event.key as "ArrowDown", shown.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const entry = shown[selected];
      if (entry) run(entry);
    }
  };

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: the backdrop only closes; Escape does the same by keyboard
    // biome-ignore lint/a11y/useKeyWithClickEvents: Escape closes the palette from the window listener
    <div
      className="palette-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) setOpen(false);
      }}
    >
      <div
        className="palette-panel"
        role="dialog"
        aria-modal="true"
        aria-label="Command palette"
        onKeyDown={onKeyDown}
      >
        <div
          style={{
            padding: "14px 18px",
            display: "flex",
            alignItems: "center",
            gap: 12,
            borderBottom: "1px solid var(--border)",
          }}
        >
          <Search size={18} color="var(--text-3)" />
          <input
            ref={inputRef}
            className="palette-input"
            placeholder="Search commands..."
            aria-label="Search commands"
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setSelected(0);
            }}
          />
          <kbd
            style={{
              padding: "2px 8px",
              borderRadius: 5,
              background: "var(--surface-2)",
              border: "1px solid var(--border)",
              fontSize: 11,
              fontWeight: 600,
              color: "var(--text-3)",
              fontFamily: MONO,
            }}
          >
            ESC
          </kbd>
        </div>

        <div style={{ maxHeight: 360, overflowY: "auto", padding: "6px 0" }}>
          {shown.length === 0 ? (
            <div
              style={{
                padding: "24px 18px",
                textAlign: "center",
                color: "var(--text-3)",
                fontSize: 13.5,
              }}
            >
              No commands found
            </div>
          ) : (
            groups.map((group) => (
              <div key={group.name}>
                <div
                  style={{
                    padding: "10px 18px 4px",
                    fontSize: 10,
                    fontWeight: 700,
                    letterSpacing: "1.2px",
                    color: "var(--text-3)",
                    textTransform: "uppercase",
                  }}
                >
                  {group.name}
                </div>
                {group.entries.map((entry) => {
                  const index = shown.indexOf(entry);
                  const isSelected = index === selected;
                  const Icon = entry.icon;
                  return (
                    <button
                      key={entry.route}
                      type="button"
                      className="palette-item"
                      data-selected={isSelected}
                      onMouseEnter={() => setSelected(index)}
                      onClick={() => run(entry)}
                    >
                      <span className="palette-item-icon">
                        <Icon size={15} />
                      </span>
                      <span style={{ flex: 1 }}>{entry.label}</span>
                      {isSelected && <ArrowRight size={14} color="var(--brand)" />}
                    </button>
                  );
                })}
              </div>
            ))
          )}
        </div>

        <div
          style={{
            padding: "10px 18px",
            borderTop: "1px solid var(--border)",
            display: "flex",
            alignItems: "center",
            gap: 16,
            fontSize: 11,
            color: "var(--text-3)",
          }}
        >
          <span style={{ display: "flex", alignItems: "center", gap: 4 }}>
            <kbd style={footerKeyCap}>↑</kbd>
            <kbd style={footerKeyCap}>↓</kbd>
            navigate
          </span>
          <span style={{ display: "flex", alignItems: "center", gap: 4 }}>
            <kbd style={footerKeyCap}>Enter</kbd>
            select
          </span>
          <span style={{ marginLeft: "auto", display: "flex", alignItems: "center", gap: 4 }}>
            <Zap size={10} color="var(--accent)" />
            Corvane
          </span>
        </div>
      </div>
    </div>
  );
}
