// Spreadsheet rows as the page hands them to import_rows, shared by the tests of both backends.
// The caller already has a client "Moyo Hardware" and a product "TL-1"; the file repeats each,
// repeats a new row within itself and carries a stranger's ownership, which the import replaces.
export const storedBefore = {
  clients: { name: "Moyo Hardware", email: "old@moyo.example", phone: "0771" },
  products: { name: "Tiles", sku: "TL-1", price: 20 },
};

export function importFile(stranger) {
  return {
    clients: [
      { name: "Moyo Hardware", email: "new@moyo.example" },
      { name: "Chipo Farms", phone: "0772", user_id: stranger, organisation_id: stranger },
      { name: "Chipo Farms", email: "second@chipo.example" },
    ],
    products: [
      { name: "Tiles, grey", sku: "TL-1", price: "25.5" },
      { name: "Grout", sku: "GR-1", price: 5, user_id: stranger },
      { name: "Grout 5 kg", sku: "GR-1", price: 6 },
      // Without a SKU a product is never a duplicate.
      { name: "Delivery", price: 10 },
      { name: "Delivery", price: 12 },
    ],
  };
}

// What each table holds after the import, per choice, sorted by name: what the caller saw is
// kept or overwritten column by column, and a row repeated in the file counts as a duplicate too.
export const storedAfter = {
  skip: {
    counts: {
      clients: { added: 1, updated: 0, skipped: 2 },
      products: { added: 3, updated: 0, skipped: 2 },
    },
    clients: [
      { name: "Chipo Farms", email: null, phone: "0772" },
      { name: "Moyo Hardware", email: "old@moyo.example", phone: "0771" },
    ],
    products: [
      { name: "Delivery", sku: null, price: 10 },
      { name: "Delivery", sku: null, price: 12 },
      { name: "Grout", sku: "GR-1", price: 5 },
      { name: "Tiles", sku: "TL-1", price: 20 },
    ],
  },
  update: {
    counts: {
      clients: { added: 1, updated: 2, skipped: 0 },
      products: { added: 3, updated: 2, skipped: 0 },
    },
    clients: [
      { name: "Chipo Farms", email: "second@chipo.example", phone: "0772" },
      { name: "Moyo Hardware", email: "new@moyo.example", phone: "0771" },
    ],
    products: [
      { name: "Delivery", sku: null, price: 10 },
      { name: "Delivery", sku: null, price: 12 },
      { name: "Grout 5 kg", sku: "GR-1", price: 6 },
      { name: "Tiles, grey", sku: "TL-1", price: 25.5 },
    ],
  },
};

// Calls that write nothing: [what, table, rows, on_duplicate, expected message].
export const refusedImports = [
  [
    "a client without a name",
    "clients",
    [{ name: "Fine" }, { email: "x@y.example" }],
    "skip",
    /row 2: .*name/,
  ],
  [
    "an unknown column",
    "clients",
    [{ name: "Fine" }, { name: "Odd", shoe_size: 9 }],
    "skip",
    /row 2: .*shoe_size/,
  ],
  [
    "a price that is no number",
    "products",
    [{ name: "Fine" }, { name: "Odd", price: "abc" }],
    "skip",
    /row 2: .*abc/,
  ],
  ["a row that is no record", "products", [{ name: "Fine" }, "Odd"], "update", /row 2/],
  ["another table", "documents", [{ type: "Invoice" }], "skip", /clients or products/],
  [
    "an unknown choice for duplicates",
    "clients",
    [{ name: "Fine" }],
    "merge",
    /skipped or updated/,
  ],
  ["rows that are no list", "clients", { name: "Fine" }, "skip", /not a list/],
  [
    "more rows than one import takes",
    "clients",
    Array.from({ length: 20001 }, (_, i) => ({ name: `C${i}` })),
    "skip",
    /at most 20000 rows/,
  ],
];
