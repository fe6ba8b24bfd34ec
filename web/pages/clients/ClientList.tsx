import { Plus, Upload, Users } from "lucide-react";
import type { Client } from "../../data/clients";
import { EmptyState } from "../../ui/widgets/EmptyState";
import { SearchInput } from "../../ui/widgets/SearchInput";
import { ClientAvatar } from "./ClientAvatar";

export function ClientList({
  clients,
  loading,
  search,
  onSearch,
  selectedId,
  onSelect,
  onAdd,
  onImport,
  documentCount,
}: {
  clients: Client[];
  loading: boolean;
  search: string;
  onSearch: (text: string) => void;
  selectedId: string | null;
  onSelect: (client: Client) => void;
  onAdd: () => void;
  onImport: () => void;
  documentCount: (client: Client) => number;
}) {
  return (
    <div
      style={{
        display: "flex",
        flexDirection: "column",
        borderRight: "1px solid var(--border)",
        background: "var(--surface)",
        minHeight: 0,
      }}
    >
      <div style={{ padding: 16, display: "flex", flexDirection: "column", gap: 10 }}>
        <SearchInput
          label="Search clients"
          placeholder="Search clients..."
          value={search}
          onChange={onSearch}
        />
        <button type="button" className="btn btn-primary" onClick={onAdd}>
          <Plus size={15} />
          Add Client
        </button>
        <button type="button" className="btn btn-outline" onClick={onImport}>
          <Upload size={15} />
          Import CSV
        </button>
        <div style={{ fontSize: 12, color: "var(--text-3)" }}>{clients.length} clients</div>
      </div>
      <div style={{ flex: 1, overflowY: "auto", padding: "0 8px 12px" }}>
        {loading ? (
          <div style={{ padding: 16, fontSize: 13, color: "var(--text-3)" }}>Loading...</div>
        ) : clients.length === 0 ? (
          <EmptyState icon={Users} title="No clients" subtitle="Add your first client" />
        ) : (
          clients.map((client) => {
            const selected = client.id === selectedId;
            return (
              <button
                key={client.id}
                type="button"
                className="client-entry"
                aria-pressed={selected}
                onClick={() => onSelect(client)}
                style={{
                  width: "100%",
                  display: "flex",
                  alignItems: "center",
                  gap: 10,
                  padding: "10px 10px",
                  marginBottom: 2,
                  border: "none",
                  borderRadius: 10,
                  textAlign: "left",
                  font: "inherit",
                  cursor: "pointer",
                  color: "var(--text-1)",
                  background: selected ? "var(--glow-brand)" : "transparent",
                }}
              >
                <ClientAvatar name={client.name} size={36} filled={selected} />
                <span style={{ flex: 1, minWidth: 0 }}>
                  <span
                    className="truncate"
                    title={client.name}
                    style={{ display: "block", fontSize: 13.5, fontWeight: 600 }}
                  >
                    {client.name}
                  </span>
                  {client.email && (
                    <span
                      className="truncate"
                      title={client.email}
                      style={{ display: "block", fontSize: 12, color: "var(--text-3)" }}
                    >
                      {client.email}
                    </span>
                  )}
                </span>
                <span
                  className="badge"
                  style={{ background: "var(--surface-2)", color: "var(--text-2)" }}
                >
                  {documentCount(client)}
                </span>
              </button>
            );
          })
        )}
      </div>
    </div>
  );
}
