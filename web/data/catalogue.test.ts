// Clients, products, business settings and the logo through the real client against corvane-server.
import { describe, expect, it } from "vitest";
import { signInNewAccount, startLiveBackend } from "../testing/liveBackendForTests";
import { requireBackend } from "./backendClient";
import { getBusinessSettings, saveBusinessSettings } from "./businessSettings";
import { createClient, deleteClient, listClients, updateClient } from "./clients";
import { createDocument, getDocument } from "./documents";
import { createProduct, deleteProduct, listProducts, updateProduct } from "./products";
import { uploadBusinessLogo } from "./uploadBusinessLogo";

const live = startLiveBackend();

describe("clients", () => {
  it("creates owned rows, lists them by name, and renaming leaves documents' copies alone", async () => {
    const userId = await signInNewAccount();
    const zulu = await createClient({ name: "Zulu Traders", phone: "+263 77 123 4567" });
    const moyo = await createClient({ name: "Moyo Hardware", email: "moyo@example.co.zw" });
    expect(moyo).toMatchObject({ user_id: userId, name: "Moyo Hardware", phone: null });
    expect(moyo.organisation_id).toBeTruthy();
    expect((await listClients()).map((client) => client.name)).toEqual([
      "Moyo Hardware",
      "Zulu Traders",
    ]);

    const invoice = await createDocument({
      type: "Invoice",
      client_id: moyo.id,
      client_name: moyo.name,
    });
    await updateClient(moyo.id, { name: "Moyo & Sons", address: "12 Speke Ave\nHarare" });
    expect((await listClients()).find((client) => client.id === moyo.id)).toMatchObject({
      name: "Moyo & Sons",
      address: "12 Speke Ave\nHarare",
      email: "moyo@example.co.zw",
    });
    expect((await getDocument(invoice.id)).client_name).toBe("Moyo Hardware");

    await deleteClient(zulu.id);
    expect((await listClients()).map((client) => client.id)).toEqual([moyo.id]);
  });
});

describe("products", () => {
  it("keeps a stock quantity only while stock is tracked and sends only the product columns", async () => {
    const userId = await signInNewAccount();
    const untracked = await createProduct({
      name: "Roofing sheet",
      price: "",
      track_stock: false,
      stock_qty: "12",
      ...({ colour: "not a column", user_id: "someone-else" } as object),
    });
    expect(untracked).toMatchObject({
      user_id: userId,
      name: "Roofing sheet",
      description: null,
      price: 0,
      unit: null,
      sku: null,
      stock_qty: null,
    });
    expect(Boolean(untracked.track_stock)).toBe(false);

    const tracked = await createProduct({
      name: "Cement",
      price: "9.75",
      unit: "bag",
      sku: "CEM-50",
      track_stock: "yes",
      stock_qty: "12.5",
    });
    expect(tracked).toMatchObject({ price: 9.75, unit: "bag", sku: "CEM-50", stock_qty: 12.5 });
    expect(Boolean(tracked.track_stock)).toBe(true);

    await updateProduct(tracked.id, {
      name: "Cement 50kg",
      price: 10,
      stock_qty: "",
      track_stock: 1,
    });
    await updateProduct(untracked.id, { name: "Roofing sheet", stock_qty: "4", track_stock: 0 });
    const listed = await listProducts();
    expect(listed.map((product) => [product.name, product.stock_qty])).toEqual([
      ["Cement 50kg", null],
      ["Roofing sheet", null],
    ]);

    await deleteProduct(untracked.id);
    expect((await listProducts()).map((product) => product.id)).toEqual([tracked.id]);
  });
});

describe("lists of clients and products", () => {
  it("come in the locale's alphabetical order, not the backend's bytewise one", async () => {
    await signInNewAccount();
    const names = ["Zinc", "Ärmel", "aardvark"];
    for (const name of names) {
      await createClient({ name });
      await createProduct({ name });
    }
    const expected = ["aardvark", "Ärmel", "Zinc"];
    expect((await listClients()).map((client) => client.name)).toEqual(expected);
    expect((await listProducts()).map((product) => product.name)).toEqual(expected);
  });
});

describe("business settings", () => {
  it("gives null before the first save, inserts once, then updates the same row", async () => {
    const userId = await signInNewAccount();
    expect(await getBusinessSettings()).toBeNull();

    await saveBusinessSettings({ business_name: "Moyo Hardware", tax_rate: "", doc_prefix: "MH" });
    const first = await getBusinessSettings();
    expect(first).toMatchObject({
      user_id: userId,
      business_name: "Moyo Hardware",
      tax_rate: null,
      doc_prefix: "MH",
    });
    expect(first?.organisation_id).toBeTruthy();

    await saveBusinessSettings({ ...first, tax_rate: "15", currency_symbol: "R" });
    const second = await getBusinessSettings();
    expect(second).toMatchObject({ id: first?.id, tax_rate: 15, currency_symbol: "R" });
    const { data } = await requireBackend().from("business_settings").select("id").throwOnError();
    expect(data).toHaveLength(1);
  });
});

describe("uploadBusinessLogo", () => {
  it.each([
    ["Logo.PNG", "png"],
    ["logo.", "png"],
    ["logo", "logo"],
    ["brand.final.JPG", "jpg"],
  ])("stores %s with the extension %s under the user's folder", async (name, extension) => {
    const userId = await signInNewAccount();
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const before = Date.now();
    const link = await uploadBusinessLogo(new File([bytes], name, { type: "image/png" }));
    const prefix = `${live.server.url}/storage/v1/object/public/business-logos/${userId}/logo-`;
    expect(link.startsWith(prefix)).toBe(true);
    const [stamp, stored] = link.slice(prefix.length).split(".");
    expect(stored).toBe(extension);
    expect(Number(stamp)).toBeGreaterThanOrEqual(before);
    expect(Number(stamp)).toBeLessThanOrEqual(Date.now());

    const response = await fetch(link);
    expect(response.headers.get("content-type")).toContain("image/png");
    expect(new Uint8Array(await response.arrayBuffer())).toEqual(bytes);
  });
});
