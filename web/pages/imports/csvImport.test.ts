import { describe, expect, test } from "vitest";
import { guessMapping, planImport, readCsv, readSpreadsheetNumber } from "./csvImport";

const manyRows = (count: number) =>
  ["Name;Phone", ...Array.from({ length: count }, (_, i) => `Client ${i};077${i}`)].join("\r\n");

describe("readCsv", () => {
  test.each([
    ["commas", "Name,Email\nMoyo,m@x.example\n", [["Moyo", "m@x.example"]]],
    [
      "semicolons with commas inside",
      "Name;Address\nMoyo;4 Main St, Harare\n",
      [["Moyo", "4 Main St, Harare"]],
    ],
    ["a byte-order mark", "\uFEFFName,Email\nMoyo,m@x.example", [["Moyo", "m@x.example"]]],
    [
      "quoted fields with line breaks and quotes",
      'Name,Address\n"Moyo ""Big"" Hardware","4 Main St\r\nHarare"\n',
      [['Moyo "Big" Hardware', "4 Main St\r\nHarare"]],
    ],
    [
      "blank lines",
      "Name,Email\n\nMoyo,m@x.example\n  \n\nDube,\n",
      [
        ["Moyo", "m@x.example"],
        ["Dube", ""],
      ],
    ],
    ["Windows line ends", "Name,Email\r\nMoyo,m@x.example\r\n", [["Moyo", "m@x.example"]]],
  ])("%s", (_, text, rows) => {
    const csv = readCsv(text);
    expect(csv.header[0]).toBe("Name");
    expect(csv.rows).toEqual(rows);
  });

  test("10,000 rows are read whole", () => {
    const csv = readCsv(manyRows(10_000));
    expect(csv.rows).toHaveLength(10_000);
    expect(csv.rows[9_999]).toEqual(["Client 9999", "0779999"]);
  });

  test("more rows than one import takes are refused", () => {
    expect(() => readCsv(manyRows(20_001))).toThrow(/at most 20000/);
  });
});

describe("guessMapping", () => {
  test.each([
    [
      "clients",
      ["Customer Name", "E-mail", "Mobile", "Street Address"],
      { name: 0, email: 1, phone: 2, address: 3 },
    ],
    ["clients", ["Notes", "Client"], { name: 1, email: -1, phone: -1, address: -1 }],
    [
      "products",
      ["Item Code", "Product", "Unit Price", "Qty", "UOM", "Details"],
      { sku: 0, name: 1, price: 2, stock_qty: 3, unit: 4, description: 5 },
    ],
  ] as const)("%s from %j", (table, header, mapping) => {
    expect(guessMapping(table, header)).toEqual(mapping);
  });
});

describe("readSpreadsheetNumber", () => {
  test.each([
    ["1250", 1250],
    ["1,250.50", 1250.5],
    ["1.250,50", 1250.5],
    ["1 250,5", 1250.5],
    ["12,5", 12.5],
    ["-3.75", -3.75],
    ["abc", null],
    ["12.5.1", null],
    ["$12", null],
  ])("%s", (text, number) => {
    expect(readSpreadsheetNumber(text)).toBe(number);
  });
});

describe("planImport", () => {
  test("rows without a name or with a bad number are left out and named by their line", () => {
    const csv = readCsv(
      "SKU;Name;Price;Stock\nTL-1;Tiles;25,50;\nGR-1;;5;\nDL;Delivery;ten;\nCM;Cement;9;40\n",
    );
    const plan = planImport("products", csv, guessMapping("products", csv.header));
    expect(plan.records).toEqual([
      { sku: "TL-1", name: "Tiles", price: 25.5 },
      { sku: "CM", name: "Cement", price: 9, stock_qty: 40, track_stock: true },
    ]);
    expect(plan.lines).toEqual([2, 5]);
    expect(plan.problems).toEqual([
      { line: 3, message: "The name is missing" },
      { line: 4, message: 'Price "ten" is not a number' },
    ]);
  });
});
