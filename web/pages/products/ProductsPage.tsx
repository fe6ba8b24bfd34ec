import { Package, Pencil, Plus, Trash2, TriangleAlert, Upload } from "lucide-react";
import { useState } from "react";
import { getBusinessSettings } from "../../data/businessSettings";
import { sortByName } from "../../data/byName";
import {
  createProduct,
  deleteProduct,
  listProducts,
  type Product,
  updateProduct,
} from "../../data/products";
import { formatMoney } from "../../documents/model/formatMoney";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { ConfirmDialog } from "../../ui/widgets/ConfirmDialog";
import { EmptyState } from "../../ui/widgets/EmptyState";
import { ListCard } from "../../ui/widgets/ListCard";
import { SearchInput } from "../../ui/widgets/SearchInput";
import { withNotice } from "../../ui/withNotice";
import { ImportCsvDialog } from "../imports/ImportCsvDialog";
import { ProductDialog } from "./ProductDialog";
import { filterProducts, isLowStock, type ProductForm, productFields } from "./productRules";

export function ProductsPage() {
  const showToast = useToast();
  const [products, setProducts] = useState<Product[]>([]);
  const [search, setSearch] = useState("");
  const [symbol, setSymbol] = useState("$");
  const [dialog, setDialog] = useState<{ product: Product | null } | null>(null);
  const [deleting, setDeleting] = useState<Product | null>(null);
  const [importing, setImporting] = useState(false);

  const loading = useLoad(
    () => Promise.all([listProducts(), getBusinessSettings().catch(() => null)]),
    {
      loaded: ([loaded, settings]) => {
        setProducts(loaded ?? []);
        if (settings?.currency_symbol) setSymbol(settings.currency_symbol);
      },
      failed: () => showToast("Could not load products", "error"),
    },
    [showToast],
  );

  const save = async (form: ProductForm) => {
    const editing = dialog?.product ?? null;
    const fields = productFields(form);
    await withNotice(
      showToast,
      async () => {
        if (editing) {
          await updateProduct(editing.id, fields);
          setProducts((current) =>
            sortByName(
              current.map((product) =>
                product.id === editing.id ? { ...product, ...fields } : product,
              ),
            ),
          );
        } else {
          const stored = await createProduct(fields);
          setProducts((current) => sortByName([...current, stored]));
        }
        setDialog(null);
      },
      { done: editing ? "Product updated" : "Product added", failed: "Failed to save" },
    );
  };

  const confirmDelete = async () => {
    const product = deleting;
    if (!product) return;
    await withNotice(
      showToast,
      async () => {
        await deleteProduct(product.id);
        setProducts((current) => current.filter((entry) => entry.id !== product.id));
      },
      { done: "Product deleted", failed: () => "Failed to delete" },
    );
    setDeleting(null);
  };

  const shown = filterProducts(products, search);
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 12, flexWrap: "wrap" }}>
        <SearchInput
          label="Search products"
          placeholder="Search products & services..."
          value={search}
          onChange={setSearch}
          style={{ flex: "1 1 240px", minWidth: 240, maxWidth: 420 }}
        />
        <div style={{ flex: 1 }} />
        <span style={{ fontSize: 13, color: "var(--text-3)" }}>{shown.length} items</span>
        <button type="button" className="btn btn-outline" onClick={() => setImporting(true)}>
          <Upload size={15} />
          Import CSV
        </button>
        <button
          type="button"
          className="btn btn-primary"
          onClick={() => setDialog({ product: null })}
        >
          <Plus size={15} />
          Add Product
        </button>
      </div>

      <ListCard
        loading={loading}
        empty={
          shown.length === 0 && (
            <EmptyState
              icon={Package}
              title="No products yet"
              subtitle="Add products or services so you can add them to documents in one click"
            />
          )
        }
      >
        <table className="data-table">
          <thead>
            <tr>
              <th>Name</th>
              <th>SKU</th>
              <th style={{ textAlign: "right" }}>Price</th>
              <th>Unit</th>
              <th style={{ textAlign: "right" }}>Stock</th>
              <th style={{ width: 90 }} />
            </tr>
          </thead>
          <tbody>
            {shown.map((product) => {
              const low = isLowStock(product);
              return (
                <tr key={product.id}>
                  <td>
                    <div style={{ fontWeight: 600 }}>{product.name}</div>
                    {product.description && (
                      <div
                        className="truncate"
                        style={{ maxWidth: 320, fontSize: 12, color: "var(--text-3)" }}
                      >
                        {product.description}
                      </div>
                    )}
                  </td>
                  <td className={product.sku ? "mono" : undefined}>{product.sku || "—"}</td>
                  <td className="mono" style={{ textAlign: "right" }}>
                    {formatMoney(product.price, symbol)}
                  </td>
                  <td>{product.unit || "—"}</td>
                  <td style={{ textAlign: "right" }}>
                    {product.track_stock ? (
                      <span
                        data-low-stock={low}
                        style={{
                          display: "inline-flex",
                          alignItems: "center",
                          gap: 4,
                          fontWeight: 600,
                          color: low ? "var(--danger)" : "var(--text-1)",
                        }}
                      >
                        {low && <TriangleAlert size={13} />}
                        {product.stock_qty ?? 0}
                      </span>
                    ) : (
                      <span style={{ color: "var(--text-3)" }}>—</span>
                    )}
                  </td>
                  <td>
                    <div style={{ display: "flex", gap: 4, justifyContent: "flex-end" }}>
                      <button
                        type="button"
                        className="btn btn-ghost btn-icon"
                        aria-label={`Edit ${product.name}`}
                        onClick={() => setDialog({ product })}
                      >
                        <Pencil size={15} />
                      </button>
                      <button
                        type="button"
                        className="btn btn-ghost btn-icon"
                        aria-label={`Delete ${product.name}`}
                        style={{ color: "var(--danger)" }}
                        onClick={() => setDeleting(product)}
                      >
                        <Trash2 size={15} />
                      </button>
                    </div>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </ListCard>

      {dialog && (
        <ProductDialog
          product={dialog.product}
          symbol={symbol}
          onSave={save}
          onClose={() => setDialog(null)}
        />
      )}
      {importing && (
        <ImportCsvDialog
          table="products"
          onImported={() => listProducts().then(setProducts, () => {})}
          onClose={() => setImporting(false)}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title="Delete Product"
          message={`Delete "${deleting.name}"? This cannot be undone.`}
          onConfirm={confirmDelete}
          onCancel={() => setDeleting(null)}
        />
      )}
    </div>
  );
}
