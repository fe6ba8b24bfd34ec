import { type FormEvent, useState } from "react";
import type { Client, ClientFields } from "../../data/clients";
import { Field } from "../../ui/widgets/Field";
import { LabelledInput } from "../../ui/widgets/LabelledInput";
import { Modal } from "../../ui/widgets/Modal";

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
    <Modal
      title={title}
      width={460}
      maxWidth="calc(100vw - 32px)"
      onClose={onClose}
      onSubmit={submit}
      action={
        <button type="submit" className="btn btn-primary" disabled={saving}>
          {client ? "Save Changes" : "Add Client"}
        </button>
      }
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>
        <LabelledInput
          label="Full Name"
          required
          placeholder="Client or company name"
          autoFocus
          value={name}
          onValue={setName}
        />
        <LabelledInput
          label="Email"
          type="email"
          placeholder="name@company.co.zw"
          value={email}
          onValue={setEmail}
        />
        <LabelledInput label="Phone" placeholder="+263 77..." value={phone} onValue={setPhone} />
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
    </Modal>
  );
}
