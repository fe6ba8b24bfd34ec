import { useRef, useState } from "react";
import type { Client } from "../data/clients";
import { clientSuggestions } from "./editorForm";

/** Leaving a field closes its suggestions this late, so that a press on an entry still counts. */
export const SUGGESTION_CLOSE_DELAY_MS = 150;

/** The client name with suggestions from the loaded clients; typing unlinks the picked client. */
export function ClientNameField({
  clients,
  value,
  disabled = false,
  onType,
  onPick,
}: {
  clients: readonly Client[];
  value: string;
  disabled?: boolean;
  onType: (name: string) => void;
  onPick: (client: Client) => void;
}) {
  const [open, setOpen] = useState(false);
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const matches = open ? clientSuggestions(clients, value) : [];
  return (
    <div style={{ position: "relative" }}>
      <input
        className="input"
        id="client-name"
        placeholder="Start typing to search clients..."
        autoComplete="off"
        disabled={disabled}
        value={value}
        onFocus={() => {
          clearTimeout(closeTimer.current);
          setOpen(true);
        }}
        onChange={(event) => {
          setOpen(true);
          onType(event.target.value);
        }}
        onBlur={() => {
          closeTimer.current = setTimeout(() => setOpen(false), SUGGESTION_CLOSE_DELAY_MS);
        }}
      />
      {matches.length > 0 && (
        <div className="suggestion-list" role="listbox" aria-label="Clients" style={listStyle}>
          {matches.map((client) => (
            <div
              key={client.id}
              role="option"
              aria-selected={false}
              tabIndex={-1}
              style={entryStyle}
              onMouseDown={() => {
                onPick(client);
                setOpen(false);
              }}
            >
              <div style={{ fontSize: 13.5, fontWeight: 600, color: "var(--text-1)" }}>
                {client.name}
              </div>
              {client.address && (
                <div style={{ fontSize: 11.5, color: "var(--text-3)", marginTop: 2 }}>
                  {client.address}
                </div>
              )}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

export const listStyle = {
  position: "absolute",
  top: "calc(100% + 4px)",
  left: 0,
  right: 0,
  zIndex: 50,
  background: "var(--surface)",
  border: "1px solid var(--border)",
  borderRadius: 10,
  boxShadow: "var(--shadow-lg)",
  maxHeight: 260,
  overflowY: "auto",
  padding: 4,
} as const;

export const entryStyle = {
  padding: "8px 12px",
  borderRadius: 8,
  cursor: "pointer",
} as const;
