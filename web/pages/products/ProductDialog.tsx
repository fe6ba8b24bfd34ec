import { type FormEvent, useState } from "react";
import type { Product } from "../../data/products";
import { CheckboxLine } from "../../ui/widgets/CheckboxLine";
import { Field } from "../../ui/widgets/Field";
import { LabelledInput } from "../../ui/widgets/LabelledInput";
import { Modal } from "../../ui/widgets/Modal";
import { formOfProduct, type ProductForm } from "./productRules";

export function ProductDialog({
  product,
  symbol,
  onSave,
  onClose,
}: {
  product: Product | null;
  symbol: string;
  onSave: (form: ProductForm) => Promise<void>;
  onClose: () => void;
}) {
  const [form, setForm] = useState(() => formOfProduct(product));
  const [saving, setSaving] = useState(false);
  const title = product ? "Edit Product" : "Add Product";
  const set = (change: Partial<ProductForm>) => setForm((current) => ({ ...current, ...change }));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (form.name.trim() === "" || saving) return;
    setSaving(true);
    try {
      await onSave(form);
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      title={title}
      width={480}
      maxWidth="calc(100vw - 32px)"
      onClose={onClose}
      onSubmit={submit}
      action={
        <button type="submit" className="btn btn-primary" disabled={saving}>
          {product ? "Save Changes" : "Add Product"}
        </button>
      }
    >
      <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>
        <LabelledInput
          label="Name"
          required
          placeholder="e.g. Website Design"
          autoFocus
          value={form.name}
          onValue={(name) => set({ name })}
        />
        <Field label="Description">
          <textarea
            className="input"
            aria-label="Description"
            rows={2}
            placeholder="Optional details shown on documents"
            value={form.description}
            onChange={(event) => set({ description: event.target.value })}
          />
        </Field>
        <div className="form-grid-2">
          <LabelledInput
            label={`Default Price (${symbol})`}
            aria-label="Default Price"
            required
            type="number"
            min={0}
            step={0.01}
            placeholder="0.00"
            value={form.price}
            onValue={(price) => set({ price })}
          />
          <LabelledInput
            label="Unit"
            placeholder="e.g. hr, item, kg"
            value={form.unit}
            onValue={(unit) => set({ unit })}
          />
        </div>
        <LabelledInput
          label="SKU / Code"
          placeholder="Optional product code"
          value={form.sku}
          onValue={(sku) => set({ sku })}
        />
        <CheckboxLine checked={form.trackStock} onChecked={(trackStock) => set({ trackStock })}>
          Track stock quantity for this product
        </CheckboxLine>
        {form.trackStock && (
          <LabelledInput
            label="Current Stock"
            type="number"
            min={0}
            step={1}
            placeholder="0"
            value={form.stockQty}
            onValue={(stockQty) => set({ stockQty })}
          />
        )}
      </div>
    </Modal>
  );
}
