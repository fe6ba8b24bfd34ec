import { useState } from "react";
import type { Product } from "../../data/products";
import { CheckboxLine } from "../../ui/widgets/CheckboxLine";
import { Field } from "../../ui/widgets/Field";
import { FormDialog } from "../../ui/widgets/FormDialog";
import { LabelledInput } from "../../ui/widgets/LabelledInput";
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
  const set = (change: Partial<ProductForm>) => setForm((current) => ({ ...current, ...change }));

  return (
    <FormDialog
      title={product ? "Edit Product" : "Add Product"}
      saveLabel={product ? "Save Changes" : "Add Product"}
      onSave={() => (form.name.trim() === "" ? undefined : onSave(form))}
      onClose={onClose}
    >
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
    </FormDialog>
  );
}
