import type { FormEvent, ReactNode } from "react";
import { useState } from "react";
import { Modal } from "./Modal";

/**
 * A dialog whose panel is a form of fields in a column. Enter or its button saves; while a save
 * runs the button is disabled and another submit is ignored, so a double click saves once.
 * `onSave` returns without saving when the form is not complete, saying why itself.
 */
export function FormDialog({
  title,
  subtitle,
  width = 480,
  saveLabel,
  onSave,
  onClose,
  children,
}: {
  title: string;
  subtitle?: ReactNode;
  width?: number;
  saveLabel: string;
  onSave: () => Promise<void> | void;
  onClose: () => void;
  children: ReactNode;
}) {
  const [saving, setSaving] = useState(false);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (saving) return;
    setSaving(true);
    try {
      await onSave();
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      title={title}
      subtitle={subtitle}
      width={width}
      maxWidth="calc(100vw - 32px)"
      onClose={onClose}
      onSubmit={submit}
      action={
        <button type="submit" className="btn btn-primary" disabled={saving}>
          {saveLabel}
        </button>
      }
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>{children}</div>
    </Modal>
  );
}
