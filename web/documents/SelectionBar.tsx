import { Trash2 } from "lucide-react";

export function SelectionBar({
  count,
  onDelete,
  onClear,
}: {
  count: number;
  onDelete: () => void;
  onClear: () => void;
}) {
  return (
    <div
      style={{
        display: "flex",
        alignItems: "center",
        gap: 12,
        padding: "10px 16px",
        marginBottom: 12,
        borderRadius: 10,
        background: "#0f172a",
        border: "1px solid var(--border-2)",
        color: "#f1f5f9",
        animation: "fadeIn 0.2s ease",
      }}
    >
      <span style={{ fontSize: 13.5, fontWeight: 700, flex: 1 }}>{count} selected</span>
      <button
        type="button"
        className="btn btn-sm"
        style={{ background: "var(--danger)", color: "#fff" }}
        onClick={onDelete}
      >
        <Trash2 size={14} />
        Delete Selected
      </button>
      <button
        type="button"
        className="btn btn-sm"
        style={{ background: "rgba(255,255,255,0.1)", color: "#f1f5f9" }}
        onClick={onClear}
      >
        Clear
      </button>
    </div>
  );
}
