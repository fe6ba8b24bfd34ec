import { ArrowLeft, Loader2, Save } from "lucide-react";
import { DOCUMENT_TYPES } from "./model/documentTypes";

/** "Back", the type buttons of a new document, "Cancel" and the save button. */
export function EditorHeader({
  type,
  editing,
  saving,
  ready = true,
  onType,
  onBack,
  onSave,
}: {
  type: string;
  editing: boolean;
  saving: boolean;
  /** False until the document being edited has been read: nothing is saved or changed before. */
  ready?: boolean;
  onType: (type: string) => void;
  onBack: () => void;
  onSave: () => void;
}) {
  return (
    <div style={{ borderBottom: "1px solid var(--border)", background: "var(--surface)" }}>
      <div className="editor-actions">
        <button type="button" className="btn btn-ghost btn-sm" onClick={onBack}>
          <ArrowLeft size={15} />
          Back
        </button>
        <div style={{ flex: 1 }} />
        <button type="button" className="btn btn-outline btn-sm" onClick={onBack}>
          Cancel
        </button>
        <button
          type="button"
          className="btn btn-primary btn-sm"
          disabled={saving || !ready}
          onClick={onSave}
        >
          {saving ? <Loader2 size={14} className="spin" /> : <Save size={14} />}
          {saving ? "Saving..." : editing ? "Save Changes" : `Save ${type}`}
        </button>
      </div>
      {!editing && (
        // The type buttons have a row of their own: beside the others they do not fit the
        // form's 580 px with "Save Delivery Note".
        <div className="editor-types">
          {DOCUMENT_TYPES.map((info) => (
            <button
              key={info.type}
              type="button"
              aria-pressed={info.type === type}
              className={`btn btn-sm ${info.type === type ? "btn-primary" : "btn-ghost"}`}
              disabled={!ready}
              onClick={() => onType(info.type)}
            >
              {info.type}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
