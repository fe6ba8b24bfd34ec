import { Building2, FileText, Landmark } from "lucide-react";
import { Field } from "../../ui/widgets/Field";
import { FormCard } from "../../ui/widgets/FormCard";
import { SaveButton } from "./SaveButton";
import { type SectionProps, text } from "./settingsForm";

export function ProfileSection({ form, set, saving, onSave }: SectionProps) {
  const input = (
    key: "business_name" | "phone" | "email" | "vat_number",
    label: string,
    placeholder: string,
    type = "text",
  ) => (
    <input
      className="input"
      type={type}
      aria-label={label}
      placeholder={placeholder}
      value={text(form[key])}
      onChange={(event) => set({ [key]: event.target.value })}
    />
  );
  return (
    <div
      style={{
        display: "grid",
        gridTemplateColumns: "repeat(auto-fit, minmax(300px, 1fr))",
        gap: 20,
        maxWidth: 900,
      }}
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
        <FormCard icon={Building2} title="Company Details">
          <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>
            <Field label="Business Name" required>
              {input("business_name", "Business Name", "Nandel Labs")}
            </Field>
            <Field label="Phone Number">{input("phone", "Phone Number", "+263 77 123 4567")}</Field>
            <Field label="Email Address">
              {input("email", "Email Address", "accounts@yourbusiness.co.zw", "email")}
            </Field>
            <Field label="Business Address" required>
              <textarea
                className="input"
                aria-label="Business Address"
                rows={3}
                placeholder="123 Main St, Harare, Zimbabwe"
                value={text(form.address)}
                onChange={(event) => set({ address: event.target.value })}
              />
            </Field>
            <Field label="VAT / Tax Registration Number">
              {input("vat_number", "VAT / Tax Registration Number", "e.g. 2001234567")}
            </Field>
          </div>
        </FormCard>
        <FormCard
          icon={Landmark}
          title="Banking & Payment Details"
          subtitle="Shown on invoices and receipts"
        >
          <Field label="Bank Account Details">
            <textarea
              className="input"
              aria-label="Bank Account Details"
              rows={4}
              placeholder={"Bank: CBZ Bank\nAccount: 123456789\nBranch: Harare Main"}
              value={text(form.banking_info)}
              onChange={(event) => set({ banking_info: event.target.value })}
            />
          </Field>
        </FormCard>
      </div>
      <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
        <FormCard
          icon={FileText}
          title="Terms & Conditions"
          subtitle="Printed at the bottom of every document"
        >
          <textarea
            className="input"
            aria-label="Terms & Conditions"
            rows={8}
            placeholder="Payment due within 30 days of invoice date. Goods remain property of the seller until paid in full."
            value={text(form.terms)}
            onChange={(event) => set({ terms: event.target.value })}
          />
        </FormCard>
        <SaveButton label="Save Business Profile" saving={saving} onSave={onSave} fullWidth />
      </div>
    </div>
  );
}
