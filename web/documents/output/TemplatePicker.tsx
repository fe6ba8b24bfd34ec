import { Check, ChevronDown, Palette } from "lucide-react";
import { type RefObject, useCallback, useEffect, useRef, useState } from "react";
import { chosenDesign, TEMPLATE_CATALOGUE } from "../../pdf/templateCatalogue";
import { useOutsidePress } from "./useOutsidePress";

const DROPDOWN_WIDTH = 240;
const WINDOW_MARGIN = 8;

interface DropdownPlace {
  top: number;
  left: number;
  maxHeight: number;
}

/**
 * Under the button, its right edge on the button's, kept inside the window. The dropdown is
 * placed in the window rather than in the button's panel, which would clip it.
 */
function dropdownPlace(button: DOMRect): DropdownPlace {
  const top = button.bottom + 6;
  const rightmost = window.innerWidth - DROPDOWN_WIDTH - WINDOW_MARGIN;
  return {
    top,
    left: Math.max(WINDOW_MARGIN, Math.min(button.right - DROPDOWN_WIDTH, rightmost)),
    maxHeight: Math.max(120, Math.min(360, window.innerHeight - top - WINDOW_MARGIN)),
  };
}

/** Closes the dropdown when the page scrolls under it or the window changes size. */
function useMovesClose(root: RefObject<HTMLElement | null>, active: boolean, close: () => void) {
  useEffect(() => {
    if (!active) return;
    const onScroll = (event: Event) => {
      if (!root.current?.contains(event.target as Node)) close();
    };
    window.addEventListener("scroll", onScroll, true);
    window.addEventListener("resize", close);
    return () => {
      window.removeEventListener("scroll", onScroll, true);
      window.removeEventListener("resize", close);
    };
  }, [root, active, close]);
}

/** The dropdown with which the editor and the document view switch the PDF design. */
export function TemplatePicker({
  value,
  onChange,
}: {
  value: string | null | undefined;
  onChange: (id: string) => void;
}) {
  const [place, setPlace] = useState<DropdownPlace | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setPlace(null), []);
  const open = place !== null;
  useOutsidePress(root, open, close);
  useMovesClose(root, open, close);
  const current = chosenDesign(value);

  return (
    <div ref={root} style={{ position: "relative", display: "inline-block" }}>
      <button
        type="button"
        className="btn btn-ghost btn-sm"
        title="Change PDF template"
        aria-haspopup="listbox"
        aria-expanded={open}
        onClick={(event) =>
          setPlace(open ? null : dropdownPlace(event.currentTarget.getBoundingClientRect()))
        }
      >
        <Palette size={14} />
        {current.name}
        <ChevronDown size={13} style={{ opacity: 0.6 }} />
      </button>
      {open && (
        <div
          role="listbox"
          aria-label="PDF Template"
          style={{
            position: "fixed",
            ...place,
            width: DROPDOWN_WIDTH,
            overflowY: "auto",
            zIndex: 50,
            padding: 6,
            borderRadius: 12,
            background: "var(--surface)",
            border: "1px solid var(--border)",
            boxShadow: "var(--shadow-lg)",
            animation: "fadeIn 0.12s ease-out",
          }}
        >
          <div
            style={{
              fontSize: 10,
              fontWeight: 700,
              letterSpacing: 1,
              textTransform: "uppercase",
              color: "var(--text-3)",
              padding: "6px 8px",
            }}
          >
            PDF Template
          </div>
          {TEMPLATE_CATALOGUE.map((entry) => {
            const selected = entry.id === current.id;
            return (
              <button
                key={entry.id}
                type="button"
                role="option"
                aria-selected={selected}
                onClick={() => {
                  onChange(entry.id);
                  close();
                }}
                style={{
                  display: "flex",
                  alignItems: "center",
                  gap: 10,
                  width: "100%",
                  padding: "8px 8px",
                  border: "none",
                  borderRadius: 8,
                  cursor: "pointer",
                  textAlign: "left",
                  fontSize: 13,
                  fontFamily: "var(--font-sans)",
                  fontWeight: selected ? 700 : 500,
                  color: selected ? "var(--brand)" : "var(--text-1)",
                  background: selected ? "var(--glow-brand)" : "transparent",
                }}
              >
                <span
                  style={{
                    width: 14,
                    height: 14,
                    flexShrink: 0,
                    borderRadius: 4,
                    background: entry.swatch,
                    boxShadow: "inset 0 0 0 1px rgba(0, 0, 0, 0.12)",
                  }}
                />
                <span style={{ flex: 1 }}>{entry.name}</span>
                {selected && <Check size={14} />}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
