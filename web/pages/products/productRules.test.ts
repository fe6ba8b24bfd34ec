import { describe, expect, it } from "vitest";
import type { Product } from "../../data/products";
import { filterProducts, isLowStock, productFields } from "./productRules";

const product = (fields: Partial<Product>): Product => ({
  id: fields.name ?? "p",
  user_id: "owner",
  organisation_id: null,
  created_at: "2026-01-01T00:00:00Z",
  updated_at: "2026-01-01T00:00:00Z",
  name: "Cement",
  description: null,
  price: 0,
  unit: null,
  sku: null,
  track_stock: false,
  stock_qty: null,
  ...fields,
});

describe("products page rules", () => {
  it.each([
    [true, 5, true],
    [true, 0, true],
    [true, 6, false],
    [true, null, false],
    [false, 2, false],
  ])("tracked %s with stock %s is low: %s", (track_stock, stock_qty, low) => {
    expect(isLowStock(product({ track_stock, stock_qty }))).toBe(low);
  });

  it("finds a product by its code as well as by its name", () => {
    const products = [
      product({ name: "Cement 50kg", sku: "CEM-50" }),
      product({ name: "Site survey", sku: null }),
    ];
    expect(filterProducts(products, "cem-5").map((entry) => entry.name)).toEqual(["Cement 50kg"]);
    expect(filterProducts(products, "SURVEY").map((entry) => entry.name)).toEqual(["Site survey"]);
  });

  it("sends the name trimmed, an empty price as 0 and no stock quantity when not tracked", () => {
    const form = {
      name: "  Paint ",
      description: "",
      price: "",
      unit: "",
      sku: "",
      trackStock: false,
      stockQty: "12",
    };
    expect(productFields(form)).toEqual({
      name: "Paint",
      description: null,
      price: 0,
      unit: null,
      sku: null,
      track_stock: false,
      stock_qty: null,
    });
    expect(productFields({ ...form, price: "12.5", trackStock: true, stockQty: "" })).toMatchObject(
      {
        price: 12.5,
        track_stock: true,
        stock_qty: 0,
      },
    );
  });
});
