import { useState } from "react";
import type { Client, ClientFields } from "../../data/clients";
import { Field } from "../../ui/widgets/Field";
import { FormDialog } from "../../ui/widgets/FormDialog";
import { LabelledInput } from "../../ui/widgets/LabelledInput";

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

  return (
    <FormDialog
      title={client ? "Edit Client" : "Add Client"}
      width={460}
      saveLabel={client ? "Save Changes" : "Add Client"}
      onSave={() => (name.trim() === "" ? undefined : onSave({ name, email, phone, address }))}
      onClose={onClose}
    >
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
    </FormDialog>
  );
}
