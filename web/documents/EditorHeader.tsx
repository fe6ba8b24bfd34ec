import { ArrowLeft, Loader2, Save } from "lucide-react";
import { DOCUMENT_TYPES } from "./documentTypes";

/** "Back", the type buttons of a new document, "Cancel" and the save button. */
export function EditorHeader({
  type,
  editing,
  saving,
  onType,
  onBack,
  onSave,
}: {
  type: string;
  editing: boolean;
  saving: boolean;
  onType: (type: string) => void;
  onBack: () => void;
  onSave: () => void;
}) {
  return (
    <div
      className="editor-actions"
      style={{
        display: "flex",
        alignItems: "center",
        flexWrap: "wrap",
        gap: 6,
        padding: "12px 14px",
        borderBottom: "1px solid var(--border)",
        background: "var(--surface)",
      }}
    >
      <button type="button" className="btn btn-ghost btn-sm" onClick={onBack}>
        <ArrowLeft size={15} />
        Back
      </button>
      {!editing && (
        <>
          <div
            className="editor-separator"
            style={{ width: 1, height: 22, background: "var(--border)" }}
          />
          <div
            style={{
              display: "flex",
              gap: 2,
              padding: 3,
              borderRadius: 9,
              background: "var(--surface-2)",
            }}
          >
            {DOCUMENT_TYPES.map((info) => (
              <button
                key={info.type}
                type="button"
                aria-pressed={info.type === type}
                className={`btn btn-sm ${info.type === type ? "btn-primary" : "btn-ghost"}`}
                style={{ padding: "5px 8px", fontSize: 12 }}
                onClick={() => onType(info.type)}
              >
                {info.type}
              </button>
            ))}
          </div>
        </>
      )}
      <div style={{ flex: 1 }} />
      <button type="button" className="btn btn-outline btn-sm" onClick={onBack}>
        Cancel
      </button>
      <button type="button" className="btn btn-primary btn-sm" disabled={saving} onClick={onSave}>
        {saving ? <Loader2 size={14} className="spin" /> : <Save size={14} />}
        {saving ? "Saving..." : editing ? "Save Changes" : `Save ${type}`}
      </button>
    </div>
  );
}
