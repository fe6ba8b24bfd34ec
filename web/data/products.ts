import { requireBackend } from "./backendClient";
import { sortByName } from "./byName";
import { getOwnershipColumns } from "./organisation";
import type { Tables } from "./schema";
import { toNumberOrNull } from "./toNumberOrNull";

export type Product = Tables<"products">;

/** A product as the products page hands it in; numbers may still be form text. */
export interface ProductRecord {
  name: string;
  description?: string | null;
  price?: number | string | null;
  unit?: string | null;
  sku?: string | null;
  track_stock?: unknown;
  stock_qty?: number | string | null;
}

/** Exactly the seven product columns; a stock quantity is kept only while stock is tracked. */
export function normaliseProduct(record: ProductRecord) {
  const trackStock = Boolean(record.track_stock);
  return {
    name: record.name,
    description: record.description ?? null,
    price: toNumberOrNull(record.price) ?? 0,
    unit: record.unit ?? null,
    sku: record.sku ?? null,
    track_stock: trackStock,
    stock_qty: trackStock ? toNumberOrNull(record.stock_qty) : null,
  };
}

export async function listProducts(): Promise<Product[]> {
  const { data } = await requireBackend().from("products").select("*").throwOnError();
  return sortByName(data);
}

/** How many products there are, counted by the backend. */
export async function countProducts(): Promise<number> {
  const { count } = await requireBackend()
    .from("products")
    .select("id", { count: "exact", head: true })
    .throwOnError();
  return count ?? 0;
}

export async function createProduct(record: ProductRecord): Promise<Product> {
  const ownership = await getOwnershipColumns();
  const { data } = await requireBackend()
    .from("products")
    .insert({ ...normaliseProduct(record), ...ownership })
    .select()
    .single()
    .throwOnError();
  return data;
}

export async function updateProduct(id: string, record: ProductRecord): Promise<void> {
  await requireBackend()
    .from("products")
    .update(normaliseProduct(record))
    .eq("id", id)
    .throwOnError();
}

export async function deleteProduct(id: string): Promise<void> {
  await requireBackend().from("products").delete().eq("id", id).throwOnError();
}
