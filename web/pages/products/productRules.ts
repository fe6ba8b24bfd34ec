import type { Product } from "../../data/products";

export const LOW_STOCK_LIMIT = 5;

export function isLowStock(product: Pick<Product, "track_stock" | "stock_qty">): boolean {
  return (
    product.track_stock &&
    product.stock_qty !== null &&
    product.stock_qty !== undefined &&
    Number(product.stock_qty) <= LOW_STOCK_LIMIT
  );
}

export function filterProducts(products: readonly Product[], search: string): Product[] {
  const needle = search.toLowerCase();
  return products.filter(
    (product) =>
      product.name.toLowerCase().includes(needle) ||
      (product.sku ?? "").toLowerCase().includes(needle),
  );
}

export interface ProductForm {
  name: string;
  description: string;
  price: string;
  unit: string;
  sku: string;
  trackStock: boolean;
  stockQty: string;
}

export function formOfProduct(product: Product | null): ProductForm {
  return {
    name: product?.name ?? "",
    description: product?.description ?? "",
    price: product ? String(product.price ?? "") : "",
    unit: product?.unit ?? "",
    sku: product?.sku ?? "",
    trackStock: product?.track_stock ?? false,
    stockQty: product?.stock_qty == null ? "" : String(product.stock_qty),
  };
}

function decimalOrZero(text: string): number {
  const number = Number.parseFloat(text);
  return Number.isNaN(number) ? 0 : number;
}

/** The fields the dialog sends: null when a text field is empty, numbers read as decimals. */
export function productFields(form: ProductForm) {
  return {
    name: form.name.trim(),
    description: form.description || null,
    price: decimalOrZero(form.price),
    unit: form.unit || null,
    sku: form.sku || null,
    track_stock: form.trackStock,
    stock_qty: form.trackStock ? decimalOrZero(form.stockQty) : null,
  };
}
