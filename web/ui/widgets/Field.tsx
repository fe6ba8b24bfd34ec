import type { ReactNode } from "react";

export function Field({
  label,
  required = false,
  error,
  children,
}: {
  label?: string;
  required?: boolean;
  error?: string;
  children: ReactNode;
}) {
  return (
    <div>
      {label && (
        // biome-ignore lint/a11y/noLabelWithoutControl: the control is the child the page passes
        <label className="label">
          {label}
          {required && <span style={{ color: "var(--danger)", marginLeft: 2 }}>*</span>}
        </label>
      )}
      {children}
      {error && <div style={{ fontSize: 11.5, color: "var(--danger)", marginTop: 4 }}>{error}</div>}
    </div>
  );
}
