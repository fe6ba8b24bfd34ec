import { X } from "lucide-react";
import { type FormEvent, useState } from "react";
import type { Client, ClientFields } from "../../data/clients";
import { Field } from "../widgets/Field";

/** Add or edit one client; the page saves, and closes the dialog on success. */
export function ClientDialog({
  client,
  onSave,
  onClose,
}: {
  client: Client | null;
  onSave: (fields: ClientFields) => Promise<void>;
  onClose: () => void;
}) {
  const [name, setName] = useState(client?.name ?? "");
  const [email, setEmail] = useState(client?.email ?? "");
  const [phone, setPhone] = useState(client?.phone ?? "");
  const [address, setAddress] = useState(client?.address ?? "");
  const [saving, setSaving] = useState(false);
  const title = client ? "Edit Client" : "Add Client";

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (name.trim() === "" || saving) return;
    setSaving(true);
    try {
      await onSave({ name, email, phone, address });
    } finally {
      setSaving(false);
    }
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
      <form
        className="modal-box"
        role="dialog"
        aria-modal="true"
        aria-label={title}
        noValidate
        onSubmit={submit}
        style={{ width: 460, maxWidth: "calc(100vw - 32px)", padding: 28 }}
      >
        <div style={{ display: "flex", alignItems: "center", marginBottom: 20 }}>
          <div style={{ flex: 1, fontSize: 17, fontWeight: 700, color: "var(--text-1)" }}>
            {title}
          </div>
          <button
            type="button"
            className="btn btn-ghost btn-icon"
            aria-label="Close"
            onClick={onClose}
          >
            <X size={16} />
          </button>
        </div>
        <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>
          <Field label="Full Name" required>
            <input
              className="input"
              aria-label="Full Name"
              placeholder="Client or company name"
              // biome-ignore lint/a11y/noAutofocus: the dialog opens for typing the name
              autoFocus
              value={name}
              onChange={(event) => setName(event.target.value)}
            />
          </Field>
          <Field label="Email">
            <input
              className="input"
              type="email"
              aria-label="Email"
              placeholder="name@company.co.zw"
              value={email}
              onChange={(event) => setEmail(event.target.value)}
            />
          </Field>
          <Field label="Phone">
            <input
              className="input"
              aria-label="Phone"
              placeholder="+263 77..."
              value={phone}
              onChange={(event) => setPhone(event.target.value)}
            />
          </Field>
          <Field label="Address">
            <textarea
              className="input"
              aria-label="Address"
              rows={2}
              placeholder="Street, city..."
              value={address}
              onChange={(event) => setAddress(event.target.value)}
            />
          </Field>
        </div>
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 10, marginTop: 24 }}>
          <button type="button" className="btn btn-outline" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="btn btn-primary" disabled={saving}>
            {client ? "Save Changes" : "Add Client"}
          </button>
        </div>
      </form>
    </div>
  );
}
