import { TriangleAlert } from "lucide-react";
import { CloseButton, Modal } from "./Modal";

/**
 * Asks before a step that cannot be undone, a deletion unless told otherwise; the page removes
 * it in its confirm, alternative and cancel actions.
 */
export function ConfirmDialog({
  title,
  message,
  onConfirm,
  onCancel,
  confirmLabel = "Delete",
  alternative,
}: {
  title: string;
  message: string;
  onConfirm: () => void;
  onCancel: () => void;
  /** What the button that confirms says: the step that cannot be undone. */
  confirmLabel?: string;
  /** A way on without that step, offered beside it. */
  alternative?: { label: string; onChoose: () => void };
}) {
  return (
    <Modal
      title={title}
      role="alertdialog"
      width={alternative ? 500 : 420}
      onClose={onCancel}
      header={
        <div style={{ display: "flex", alignItems: "flex-start", gap: 14 }}>
          <div
            style={{
              width: 42,
              height: 42,
              borderRadius: 11,
              background: "rgba(239,68,68,0.1)",
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              flexShrink: 0,
            }}
          >
            <TriangleAlert size={20} color="var(--danger)" />
          </div>
          <div style={{ flex: 1 }}>
            <div style={{ fontSize: 16, fontWeight: 700, color: "var(--text-1)", marginBottom: 8 }}>
              {title}
            </div>
            <div style={{ fontSize: 13.5, color: "var(--text-2)", lineHeight: 1.5 }}>{message}</div>
          </div>
          <CloseButton onClick={onCancel} />
        </div>
      }
      action={
        <>
          {alternative && (
            <button type="button" className="btn btn-outline" onClick={alternative.onChoose}>
              {alternative.label}
            </button>
          )}
          <button
            type="button"
            className="btn"
            style={{
              background: "var(--danger)",
              color: "#fff",
              boxShadow: "0 2px 8px rgba(239,68,68,0.25)",
            }}
            onClick={onConfirm}
          >
            {confirmLabel}
          </button>
        </>
      }
    />
  );
}
