import { X } from "lucide-react";
import { type FormEvent, useState } from "react";
import type { Product } from "../../data/products";
import { Field } from "../widgets/Field";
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
        style={{ width: 480, maxWidth: "calc(100vw - 32px)", padding: 28 }}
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
          <Field label="Name" required>
            <input
              className="input"
              aria-label="Name"
              placeholder="e.g. Website Design"
              // biome-ignore lint/a11y/noAutofocus: the dialog opens for typing the name
              autoFocus
              value={form.name}
              onChange={(event) => set({ name: event.target.value })}
            />
          </Field>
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
            <Field label={`Default Price (${symbol})`} required>
              <input
                className="input"
                type="number"
                aria-label="Default Price"
                min={0}
                step={0.01}
                placeholder="0.00"
                value={form.price}
                onChange={(event) => set({ price: event.target.value })}
              />
            </Field>
            <Field label="Unit">
              <input
                className="input"
                aria-label="Unit"
                placeholder="e.g. hr, item, kg"
                value={form.unit}
                onChange={(event) => set({ unit: event.target.value })}
              />
            </Field>
          </div>
          <Field label="SKU / Code">
            <input
              className="input"
              aria-label="SKU / Code"
              placeholder="Optional product code"
              value={form.sku}
              onChange={(event) => set({ sku: event.target.value })}
            />
          </Field>
          <label
            style={{
              display: "flex",
              alignItems: "center",
              gap: 8,
              fontSize: 13.5,
              color: "var(--text-1)",
              cursor: "pointer",
            }}
          >
            <input
              type="checkbox"
              checked={form.trackStock}
              onChange={(event) => set({ trackStock: event.target.checked })}
            />
            Track stock quantity for this product
          </label>
          {form.trackStock && (
            <Field label="Current Stock">
              <input
                className="input"
                type="number"
                aria-label="Current Stock"
                min={0}
                step={1}
                placeholder="0"
                value={form.stockQty}
                onChange={(event) => set({ stockQty: event.target.value })}
              />
            </Field>
          )}
        </div>
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 10, marginTop: 24 }}>
          <button type="button" className="btn btn-outline" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="btn btn-primary" disabled={saving}>
            {product ? "Save Changes" : "Add Product"}
          </button>
        </div>
      </form>
    </div>
  );
}
