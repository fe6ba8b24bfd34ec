import Papa from "papaparse";

import type { ImportTarget } from "../../data/importRows";

/** A field a column can be mapped to, with the header names that suggest it. */
interface ImportField {
  name: string;
  label: string;
  number?: boolean;
  headers: string[];
}

export const IMPORT_FIELDS: Record<ImportTarget, ImportField[]> = {
  clients: [
    {
      name: "name",
      label: "Name",
      headers: [
        "name",
        "client",
        "clientname",
        "customer",
        "customername",
        "company",
        "companyname",
      ],
    },
    { name: "email", label: "Email", headers: ["email", "emailaddress", "mail", "e-mail"] },
    {
      name: "phone",
      label: "Phone",
      headers: ["phone", "phonenumber", "telephone", "tel", "mobile", "cell", "cellphone"],
    },
    {
      name: "address",
      label: "Address",
      headers: ["address", "street", "streetaddress", "location"],
    },
  ],
  products: [
    {
      name: "name",
      label: "Name",
      headers: ["name", "product", "productname", "item", "itemname", "title"],
    },
    { name: "sku", label: "SKU", headers: ["sku", "code", "productcode", "itemcode", "barcode"] },
    { name: "description", label: "Description", headers: ["description", "details", "desc"] },
    {
      name: "price",
      label: "Price",
      number: true,
      headers: ["price", "unitprice", "rate", "sellingprice", "cost", "amount"],
    },
    { name: "unit", label: "Unit", headers: ["unit", "uom", "unitofmeasure"] },
    {
      name: "stock_qty",
      label: "Stock",
      number: true,
      headers: ["stock", "stockqty", "quantity", "qty", "onhand", "instock"],
    },
  ],
};

/** Larger files are refused before they are read: far beyond any one business's list. */
export const MAX_IMPORT_BYTES = 16 * 1024 * 1024;
/** The most rows one import writes, as the backend takes them. */
export const MAX_IMPORT_ROWS = 20_000;
const MAX_COLUMNS = 200;

export interface CsvTable {
  header: string[];
  rows: string[][];
}

/**
 * The header and rows of a CSV text, its delimiter a comma or a semicolon, whichever the file
 * uses; a leading byte-order mark and blank lines are dropped and quoted fields may hold
 * delimiters and line breaks.
 */
export function readCsv(text: string): CsvTable {
  const parsed = Papa.parse<string[]>(text.replace(/^\uFEFF/, ""), {
    delimitersToGuess: [",", ";"],
    skipEmptyLines: "greedy",
  });
  const [header = [], ...rows] = parsed.data;
  if (header.length > MAX_COLUMNS) {
    throw new Error(`The file has ${header.length} columns; at most ${MAX_COLUMNS} can be read.`);
  }
  if (rows.length > MAX_IMPORT_ROWS) {
    throw new Error(
      `The file has ${rows.length} rows; at most ${MAX_IMPORT_ROWS} can be imported at once.`,
    );
  }
  return { header: header.map((cell) => cell.trim()), rows };
}

/** For each field, the column whose header names it, or -1. */
export type ColumnMapping = Record<string, number>;

const comparable = (header: string) => header.toLowerCase().replace(/[^a-z0-9-]/g, "");

export function guessMapping(table: ImportTarget, header: readonly string[]): ColumnMapping {
  const names = header.map(comparable);
  const mapping: ColumnMapping = {};
  const taken = new Set<number>();
  for (const field of IMPORT_FIELDS[table]) {
    const column = field.headers
      .map((wanted) => names.findIndex((name, i) => name === wanted && !taken.has(i)))
      .find((i) => i >= 0);
    mapping[field.name] = column ?? -1;
    if (column !== undefined) taken.add(column);
  }
  return mapping;
}

/**
 * A number as people type it into a spreadsheet: "1250", "1,250.50", "1 250,5" or "12,5" (a
 * decimal comma, as semicolon files often have). Null when the text is no number.
 */
export function readSpreadsheetNumber(text: string): number | null {
  let digits = text.replace(/[\s\u00a0']/g, "");
  if (/^-?\d{1,3}(,\d{3})+(\.\d+)?$/.test(digits)) digits = digits.replaceAll(",", "");
  else if (/^-?\d{1,3}(\.\d{3})+(,\d+)?$/.test(digits))
    digits = digits.replaceAll(".", "").replace(",", ".");
  else if (/^-?\d*,\d+$/.test(digits)) digits = digits.replace(",", ".");
  if (!/^-?(\d+(\.\d*)?|\.\d+)$/.test(digits)) return null;
  return Number(digits);
}

export interface ImportProblem {
  /** The row's line in the spreadsheet, counting the header as line 1. */
  line: number;
  message: string;
}

export interface ImportPlan {
  /** The rows that can be written, as the backend takes them. */
  records: Array<Record<string, string | number | boolean>>;
  /** The file line of each record, for naming it in a refusal. */
  lines: number[];
  problems: ImportProblem[];
}

/** The rows as records of the mapped fields, each row with a problem left out and named. */
export function planImport(table: ImportTarget, csv: CsvTable, mapping: ColumnMapping): ImportPlan {
  const plan: ImportPlan = { records: [], lines: [], problems: [] };
  csv.rows.forEach((row, index) => {
    const line = index + 2;
    const record: Record<string, string | number | boolean> = {};
    const problems: string[] = [];
    for (const field of IMPORT_FIELDS[table]) {
      const column = mapping[field.name] ?? -1;
      const text = column >= 0 ? (row[column] ?? "").trim() : "";
      if (text === "") continue;
      if (!field.number) {
        record[field.name] = text;
        continue;
      }
      const number = readSpreadsheetNumber(text);
      if (number === null) problems.push(`${field.label} "${text}" is not a number`);
      else record[field.name] = number;
    }
    if (!record.name) problems.unshift("The name is missing");
    if (record.stock_qty !== undefined) record.track_stock = true;
    if (problems.length > 0) plan.problems.push({ line, message: problems.join("; ") });
    else {
      plan.records.push(record);
      plan.lines.push(line);
    }
  });
  return plan;
}
