import { X } from "lucide-react";
import type { FormEvent, ReactNode } from "react";

/**
 * A dialog over a dimmed page: the title row with its X, the content, and a footer of Cancel and
 * the dialog's own action. Clicking the dim area outside the panel cancels, as Cancel and the X do.
 * With `onSubmit` the panel is a form, so Enter in a field submits it.
 */
export function Modal({
  title,
  subtitle,
  header,
  role = "dialog",
  width,
  maxWidth,
  onClose,
  onSubmit,
  action,
  children,
}: {
  /** Names the dialog, and heads it unless `header` replaces the title row. */
  title: string;
  subtitle?: ReactNode;
  header?: ReactNode;
  role?: "dialog" | "alertdialog";
  width: number;
  maxWidth?: string;
  onClose: () => void;
  onSubmit?: (event: FormEvent) => void;
  action: ReactNode;
  children?: ReactNode;
}) {
  const content = (
    <>
      {header ?? (
        <div
          style={{
            display: "flex",
            alignItems: subtitle ? "flex-start" : "center",
            gap: 12,
            marginBottom: 20,
          }}
        >
          <div style={{ flex: 1, minWidth: 0 }}>
            <div style={{ fontSize: 17, fontWeight: 700, color: "var(--text-1)" }}>{title}</div>
            {subtitle && (
              <div style={{ fontSize: 13, color: "var(--text-3)", marginTop: 4 }}>{subtitle}</div>
            )}
          </div>
          <CloseButton onClick={onClose} />
        </div>
      )}
      {children}
      <div style={{ display: "flex", justifyContent: "flex-end", gap: 10, marginTop: 24 }}>
        <button type="button" className="btn btn-outline" onClick={onClose}>
          Cancel
        </button>
        {action}
      </div>
    </>
  );
  const panel = {
    className: "modal-box",
    role,
    "aria-modal": "true" as const,
    "aria-label": title,
    style: { width, maxWidth, padding: 28 },
  };

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: the overlay is a pointer shortcut for "Cancel"
    // biome-ignore lint/a11y/useKeyWithClickEvents: "Cancel" and the X serve the keyboard
    <div
      className="modal-overlay"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      {onSubmit ? (
        <form {...panel} noValidate onSubmit={onSubmit}>
          {content}
        </form>
      ) : (
        <div {...panel}>{content}</div>
      )}
    </div>
  );
}

/** The X that closes a dialog; a `header` given to `Modal` places it itself. */
export function CloseButton({ onClick }: { onClick: () => void }) {
  return (
    <button type="button" className="btn btn-ghost btn-icon" aria-label="Close" onClick={onClick}>
      <X size={16} />
    </button>
  );
}
