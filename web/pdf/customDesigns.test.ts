import { execFileSync } from "node:child_process";
import { describe, expect, test, vi } from "vitest";
import type { BusinessSettings } from "../data/businessSettings";
import type { DocumentRecord } from "../documents/model/documentRecord";
import { buildAndRead } from "../testing/pdfBytes";
import { documentOfType, lines, SETTINGS } from "../testing/pdfFixtures";
import { documentDefinition } from "./buildDocumentPdf";
import { textLines } from "./designs/customRules";
import { orleskNames } from "./designs/orlesk";
import type { BlockNode } from "./pdfTypes";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

// Letter spacing makes the text tool split words, so texts are compared without any spaces.
const squeeze = (text: string) => text.replace(/\s+/g, "");
const TYPES = ["Quote", "Invoice", "Delivery Note", "Receipt"];

/** A design's PDF of the fixture document of a type, with its text squeezed. */
async function printed(
  id: string,
  type: string,
  extra: DocumentRecord = {},
  settings: BusinessSettings = {},
) {
  const pdf = await buildAndRead(documentOfType(type, extra), {
    ...SETTINGS,
    ...settings,
    pdf_template: id,
  });
  return { ...pdf, squeezed: squeeze(pdf.text) };
}

/** The squeezed text of a page within a box given in points from the top-left corner. */
function textWithin(path: string, [x, y, width, height]: number[], page = 1): string {
  const box = { "-f": page, "-l": page, "-x": x, "-y": y, "-W": width, "-H": height };
  const args = Object.entries(box).flatMap(([flag, value]) => [flag, String(value)]);
  return squeeze(execFileSync("pdftotext", [...args, path, "-"], { encoding: "utf8" }));
}

// The 200 pt column at the right of orlesk's landscape page, where the total rows stand alone.
const ORLESK_TOTALS = [612, 0, 230, 595];

// Items 50 + 200, 10 % discount, 15 % tax: 250, -25, 33.75, 258.75; 50 paid.
const EXPECTED: Record<string, { present: (type: string) => string[]; absent: string[] }> = {
  blinds: {
    present: (type) => [
      `${squeeze(type)}#QQ-0007`,
      "Date:05Mar2026",
      "No:QQ-0007",
      "BalanceDue:$208.75",
      "BillTo:",
      "ItemQuantityRateAmount",
      "Cement50kg4$12.50$50.00",
      "Subtotal:$250.00",
      "Discount(10%):-$25.00",
      "Tax(15%):$33.75",
      "CommitmentDepositPaid:$50.00",
      "Total:$208.75",
      "CBZBank",
      "Paymentwithin30days.",
    ],
    absent: ["sales@sunrise.co.zw", "TIN:", "SalesPerson:"],
  },
  orlesk: {
    present: (type) => [
      type === "Quote" ? "QUOTATION" : squeeze(type.toUpperCase()),
      "QQ-0007",
      "SUNRISEHARDWARE",
      "Cell:+263771234567",
      "Email:sales@sunrise.co.zw",
      "Date:05MAR2026",
      "ROOFINGMATERIALS",
      "1Cement50kgbag412.5050.00",
      "2RoofingsheetEA1200.00200.00",
      "TotalMaterialsCost225.00",
      "CBZBank",
    ],
    absent: ["$", "LabourAmount", "t/a"],
  },
  bld: {
    present: (type) => [
      `${type === "Invoice" ? "Invoice" : "Quote"}-ACMELTD`,
      "QuoteTo:AcmeLtd",
      "Reference:QQ-0007",
      "DateRequired:30Sept2026",
      "Roofingmaterials",
      "NamePriceperUnitUnitDescriptionUnitsLinePrice",
      "Cement50kg$12.50Perbag4$50.00",
      "Roofingsheet$200.00PerUnit1$200.00",
      "Terms&ConditionsPaymentwithin30days.",
      "SubTotal$250.00",
      "Discount-$25.00",
      "Tax(15%)$33.75",
      "GrandTotal$258.75",
      "Signature:____________________",
    ],
    absent: ["BillTo", "Fax:", "Representative:"],
  },
  market: {
    present: (type) => [
      squeeze(type.toUpperCase()),
      "Date05Mar2026",
      "OrderNoQQ-0007",
      `VATNo${".".repeat(32)}`,
      "QTYDESCRIPTIONUNITPRICEAMOUNT",
      "4Cement50kg$12.50$50.00",
      "SUBTOTAL$250.00",
      "DISCOUNT-$25.00",
      "VAT$33.75",
      "TOTAL$258.75",
      `Customer'sSig:${".".repeat(39)}`,
      "Signedby:TendaiMoyo",
    ],
    absent: ["BillTo"],
  },
  tours: {
    present: (type) => [
      "Date05Mar2026",
      `${squeeze(type)}QQ-0007`,
      "RoofingmaterialsCustomerAcmeLtd",
      "DescriptionQtyRateTotal",
      "Cement50kg4$12.50$50.00",
      "NOTE:",
      "PAYMENTWITHIN30DAYS.",
      "Discount-$25.00",
      "VAT(15%)$33.75",
      "TOTALS$258.75",
      "Email:sales@sunrise.co.zwPhone:+263771234567ConfirmBeforeMakingAPayment",
    ],
    absent: ["Subtotal", "BookingOfficer"],
  },
  produce: {
    present: (type) => [
      squeeze(type.toUpperCase()),
      "Telephone:+263771234567",
      "Email:sales@sunrise.co.zw",
      "Address:12SamoraMachelAve,Harare",
      "No:QQ-0007",
      "Date:05Mar2026",
      "BillTo:AcmeLtd",
      "Address:4KwameNkrumahAve",
      "DateOfSupply:30Sept2026",
      "DescriptionQuantityAmount",
      "Cement50kg4$50.00",
      "Subtotal$250.00",
      "Discount-$25.00",
      "Tax$33.75",
      "GrandTotal$258.75",
      `${squeeze(type)}PreparedBy:TendaiMoyoDate:05Mar2026Director`,
    ],
    absent: ["$12.50", "UnitPrice"],
  },
  builder: {
    present: (type) => [
      "SUNRISEHARDWARE",
      "12SAMORAMACHELAVE,HARARE",
      "Contactuson:+263771234567",
      squeeze(type.toUpperCase()),
      `CUSTOMER:AcmeLtd${".".repeat(82)}`,
      "ADDRESS:4KwameNkrumahAve,Bulawayo",
      "DATE:05Mar2026",
      "MATERIALQTYLABOURPRICE",
      "Cement50kg4$50.00",
      "Materials$250.00",
      "Discount-$25.00",
      "Tax(15%)$33.75",
      "GRANDTOTAL$258.75",
    ],
    absent: ["Labour$", "Subtotal"],
  },
};

// A delivery note is written without prices: its kept columns, an item row and what follows.
const DELIVERED: Record<string, string[]> = {
  blinds: ["ItemQuantity", "Cement50kg4", "BillTo:", "CBZBank"],
  orlesk: ["RefDescriptionUnitQTYUDM", "1Cement50kgbag4", "CBZBank", "Prepared"],
  bld: ["NameUnitDescriptionUnits", "Cement50kgPerbag4", "Signature:"],
  market: ["QTYDESCRIPTION", "4Cement50kg", "Customer'sSig:", "Signedby:TendaiMoyo"],
  tours: ["DescriptionQty", "Cement50kg4", "NOTE:", "ConfirmBeforeMakingAPayment"],
  produce: ["DescriptionQuantity", "Cement50kg4", "DeliveryNotePreparedBy:TendaiMoyo"],
  builder: ["MATERIALQTY", "Cement50kg4", "CUSTOMER:AcmeLtd"],
};

describe.each(Object.keys(EXPECTED))("the %s design", (id) => {
  test("prints a delivery note without money columns or totals", async () => {
    const pdf = await printed(id, "Delivery Note");
    for (const text of DELIVERED[id] ?? []) expect(pdf.squeezed).toContain(text);
    expect(pdf.squeezed).not.toMatch(/\$|\d\.\d\d|total|rate|price|amount|balance/i);
    expect(pdf.squeezed).toContain("Page1of1");
  });

  test.each(TYPES.filter((type) => type !== "Delivery Note"))(
    "prints a %s with its prices and totals",
    async (type) => {
      const pdf = await printed(id, type);
      const expected = EXPECTED[id] ?? { present: () => [], absent: [] };
      expect(pdf.info.Title).toBe(`${type} QQ-0007`);
      for (const text of expected.present(type)) expect(pdf.squeezed).toContain(text);
      for (const text of expected.absent) expect(pdf.squeezed).not.toContain(text);
      expect(pdf.squeezed).toContain("Page1of1");
      if (id === "orlesk") {
        expect(textWithin(pdf.path, ORLESK_TOTALS)).toContain(
          "materialscost225.00Labour15%ofmaterials33.75Transport&Food0.00GrandTotal258.75",
        );
      }
    },
  );
});

describe("page set-up of the custom designs", () => {
  const footerOf = (id: string) => {
    const definition = documentDefinition(documentOfType("Quote"), {
      ...SETTINGS,
      pdf_template: id,
    });
    const footer = definition.footer as (page: number, pages: number) => BlockNode;
    return { definition, footer: JSON.stringify(footer(1, 1)) };
  };

  test.each([
    ["blinds", "portrait", [44, 48, 44, 48], false],
    ["orlesk", "landscape", [28, 28, 28, 36], false],
    ["bld", "portrait", [40, 36, 40, 44], false],
    ["market", "portrait", [42, 42, 42, 52], true],
    ["tours", "portrait", [42, 42, 42, 52], false],
    ["produce", "portrait", [46, 44, 46, 52], true],
    ["builder", "portrait", [42, 42, 42, 52], true],
  ])("%s: %s, margins %j, terms in the footer %s", (id, orientation, margins, terms) => {
    const { definition, footer } = footerOf(id);
    expect(definition.pageOrientation).toBe(orientation);
    expect(definition.pageMargins).toEqual(margins);
    expect(footer.includes("Payment within 30 days.")).toBe(terms);
    expect(footer).toContain("Page 1 of 1");
  });

  test("orlesk prints on landscape A4 pages", async () => {
    const pdf = await printed("orlesk", "Invoice");
    expect(pdf.info["Page size"]).toMatch(/^841\.8\d x 595\.2\d pts/);
  });
});

describe("common rules", () => {
  test.each([
    ["  one \n\n two\r\n   \nthree  ", ["one", "two", "three"]],
    ["", []],
    [null, []],
  ])("the lines of %j", (text, expected) => {
    expect(textLines(text)).toEqual(expected);
  });
});

describe("blinds", () => {
  test.each([
    [null, null],
    [258.75, null],
    [0, null],
    [129.375, "$129.38"],
  ])("amount paid %j: deposit %j", async (paid, deposit) => {
    const text = (await printed("blinds", "Invoice", { amount_paid: paid })).squeezed;
    if (deposit) {
      expect(text).toContain(`CommitmentDepositPaid:${deposit}`);
      expect(text).toContain("Total:$129.38");
      expect(text).toContain("BalanceDue:$129.38");
    } else {
      expect(text).not.toContain("Deposit");
      expect(text).toContain("Total:$258.75");
      expect(text).toContain("BalanceDue:$258.75");
    }
  });

  test.each([
    ["a TIN", { tin_number: "2000123" }, ["TIN:2000123"], ["No:"]],
    ["a sales person", { sales_person: "Rudo" }, ["SalesPerson:Rudo"], ["No:"]],
    ["neither", {}, ["No:QQ-0007"], ["TIN:"]],
    [
      "no number but an id",
      { document_number: null, id: "abcdef123456" },
      ["#abcdef12", "No:abcdef12"],
      ["abcdef123"],
    ],
    ["no number and no id", { document_number: null }, [], ["No:", "#"]],
  ])("with %s", async (_, extra, present, absent) => {
    const text = (await printed("blinds", "Quote", extra)).squeezed;
    for (const value of present) expect(text).toContain(value);
    for (const value of absent) expect(text).not.toContain(value);
  });

  test("a fixed discount is labelled without a percentage, and no tax row at rate 0", async () => {
    const text = (
      await printed("blinds", "Quote", { discount_amount: 20, discount_percent: null, tax_rate: 0 })
    ).squeezed;
    expect(text).toContain("Discount:-$20.00");
    expect(text).not.toContain("Tax(");
  });
});

describe("orlesk", () => {
  test.each([
    ["Acme Construction Ltd", "", ["ACME LTD", "Orlesk Investments t/a", "CONSTRUCTION"]],
    [
      "construction  Acme   construction",
      "x",
      ["ACME CONSTRUCTION", "Orlesk Investments t/a", "CONSTRUCTION"],
    ],
    ["Construction", "", ["ORLESK", "Orlesk Investments t/a", "CONSTRUCTION"]],
    ["Acme Builders", "Steel and timber", ["ACME BUILDERS", "", "STEEL AND TIMBER"]],
    ["", "", ["ORLESK", "", ""]],
  ])("business %j, description %j", (name, description, [largeName, tradingLine, subtitle]) => {
    expect(orleskNames(name, description)).toEqual({ largeName, tradingLine, subtitle });
  });

  test.each([
    ["Acme Construction Ltd", ["ACMELTD", "OrleskInvestmentst/a", "CONSTRUCTION"]],
    ["Acme Builders", ["ACMEBUILDERS", "STEELANDTIMBER"]],
  ])("prints the names of %s", async (name, present) => {
    const text = (
      await printed(
        "orlesk",
        "Quote",
        {},
        { business_name: name, business_description: "Steel and timber" },
      )
    ).squeezed;
    for (const value of present) expect(text).toContain(value);
    if (!name.includes("Construction")) expect(text).not.toContain("t/a");
  });

  test.each([
    [0, "Labour15%ofmaterials33.75", "GrandTotal298.75"],
    [10, "Labour10%ofmaterials22.50", "GrandTotal287.50"],
  ])("tax rate %d: the labour row and the grand total", async (rate, labour, grand) => {
    const pdf = await printed("orlesk", "Quote", { tax_rate: rate, transport_and_food: 40 });
    const totals = textWithin(pdf.path, ORLESK_TOTALS);
    expect(totals).toContain(`materialscost225.00${labour}Transport&Food40.00${grand}`);
  });

  test("item labour is added to the grand total and a discount above the subtotal leaves 0.00", async () => {
    const pdf = await printed("orlesk", "Quote", {
      discount_amount: 500,
      items: [{ name: "Wall", price: 100, quantity: 2, labour_rate: 30 }],
    });
    expect(pdf.squeezed).toContain("1WallEA2100.00200.0030.0060.00");
    expect(textWithin(pdf.path, ORLESK_TOTALS)).toContain(
      "materialscost0.00Labour15%ofmaterials0.00LabourAmount60.00Transport&Food0.00GrandTotal60.00",
    );
  });

  test.each([
    [
      "Bank A\nAcc 1\n\nFCA B\nAcc 2\n  \nThird\nAcc 3",
      ["BankA", "FCAB"],
      ["Third", "BankingDetails"],
    ],
    ["Bank A\nAcc 1", ["BankA", "FCADetails"], ["BankingDetails"]],
    ["", ["BankingDetails", "FCADetails"], []],
  ])("banking info %j", async (banking, present, absent) => {
    const text = (await printed("orlesk", "Quote", {}, { banking_info: banking })).squeezed;
    for (const value of present) expect(text).toContain(value);
    for (const value of absent) expect(text).not.toContain(value);
  });

  // With 6 items the rows would split across the page break; with 9 one box would leave a
  // sliver at the foot of page 1.
  test.each([6, 9])("keeps its totals together on one page with %d items", async (count) => {
    const pdf = await printed("orlesk", "Invoice", { items: lines(count) });
    const lastPage = Number(pdf.info.Pages);
    const pages = Array.from({ length: lastPage }, (_, index) =>
      textWithin(pdf.path, ORLESK_TOTALS, index + 1),
    );
    const holding = pages.filter((text) => /materialscost|Transport&Food|GrandTotal/.test(text));
    expect(holding).toHaveLength(1);
    expect(holding[0]).toMatch(
      /^materialscost[\d.,]+Labour15%ofmaterials[\d.,]+Transport&Food0\.00GrandTotal[\d.,]+/,
    );
  });

  test("the registration field is the description when it names a tax number", async () => {
    const named = await printed(
      "orlesk",
      "Quote",
      {},
      { business_description: "VAT 10029 BP no 22" },
    );
    expect(named.squeezed).toContain("VAT10029BPno22");
    expect(named.squeezed).not.toContain("VendorNo:");
    const plain = await printed("orlesk", "Quote", {}, { business_description: "Roofing" });
    expect(plain.squeezed).toContain("VATNo:VendorNo:BPNo:");
  });

  test("every row of the items table has one cell per column, the total under its heading", () => {
    const definition = documentDefinition(documentOfType("Quote"), {
      ...SETTINGS,
      pdf_template: "orlesk",
    });
    const table = (definition.content as BlockNode[]).find(
      (block) => (block.table as BlockNode | undefined)?.headerRows === 1,
    )?.table as { widths: unknown[]; body: BlockNode[][] };
    for (const row of table.body) expect(row).toHaveLength(table.widths.length);
    const heading = table.body[0]?.findIndex((cell) => cell.text === "Total\nMaterials");
    expect(table.body.at(-1)?.[heading ?? -1]?.text).toBe("225.00");
  });
});

describe("bld", () => {
  test.each([
    ["Invoice", "Invoice-ACMELTD"],
    ["Quote", "Quote-ACMELTD"],
    ["Receipt", "Quote-ACMELTD"],
    ["Delivery Note", "Quote-ACMELTD"],
  ])("a %s has the title %s and the client line Quote To:", async (type, title) => {
    const text = (await printed("bld", type)).squeezed;
    expect(text).toContain(title);
    expect(text).toContain("QuoteTo:AcmeLtd");
  });

  test("business and client details print when set; the reference falls back to the id", async () => {
    const text = (
      await printed(
        "bld",
        "Quote",
        {
          document_number: null,
          id: "0123456789ab",
          client_phone: "+263 71 000",
          client_tax_number: "CT-9",
          subject: null,
          due_date: null,
          tax_rate: 0,
          discount_percent: null,
        },
        { fax_number: "+263 24 111", representative: "Chipo", tax_number: "TX-1" },
      )
    ).squeezed;
    for (const value of [
      "Fax:+26324111",
      "Representative:Chipo",
      "Reference:01234567",
      "TaxNo.:TX-1",
      "ClientTaxNo.:CT-9",
      "ClientCellPhone:+26371000",
    ]) {
      expect(text).toContain(value);
    }
    expect(text).not.toMatch(/DateRequired|Reference:012345678|Discount|Tax\(/);
  });
});

/** The top of the first word of a text on page 1, in points. */
function topOf(path: string, word: string): number {
  const boxes = execFileSync("pdftotext", ["-bbox", "-l", "1", path, "-"], { encoding: "utf8" });
  const found = [...boxes.matchAll(/yMin="([\d.]+)"[^>]*>([^<]*)</g)].find(
    ([, , text]) => text === word,
  );
  if (!found) throw new Error(`${word} is not on the page`);
  return Number(found[1]);
}

const named = (count: number) =>
  Array.from({ length: count }, (_, index) => ({
    name: `Crate ${index + 1}`,
    price: 5,
    quantity: 1,
  }));

describe.each([
  ["market", 8, "SUB"],
  ["tours", 10, "TOTALS"],
  ["produce", 8, "Subtotal"],
  ["builder", 12, "Materials"],
])("%s keeps at least %d item rows", (id, minimum, below) => {
  const rowsOf = (count: number) => {
    const definition = documentDefinition(documentOfType("Quote", { items: named(count) }), {
      ...SETTINGS,
      pdf_template: id,
    });
    const table = (definition.content as BlockNode[]).find(
      (block) => (block.table as BlockNode | undefined)?.headerRows === 1,
    )?.table as { body: BlockNode[][] };
    return table.body.slice(1);
  };

  test.each([3, minimum, minimum + 4])("%d items", (count) => {
    const rows = rowsOf(count);
    expect(rows).toHaveLength(Math.max(count, minimum));
    const blanks = rows.slice(count);
    for (const row of blanks) for (const cell of row) expect(cell.text).toBe(" ");
    expect(blanks).toHaveLength(Math.max(minimum - count, 0));
  });

  test("blank rows take the height of item rows on the page", async () => {
    const at = async (count: number) => {
      const pdf = await buildAndRead(documentOfType("Quote", { items: named(count) }), {
        ...SETTINGS,
        pdf_template: id,
      });
      return topOf(pdf.path, below);
    };
    const [few, full, more] = await Promise.all([at(3), at(minimum), at(minimum + 1)]);
    expect(few).toBeCloseTo(full, 1);
    expect(more).toBeGreaterThan(full + 10);
  });
});

/** The top of each word on each page, in reading order. */
function wordTops(path: string): { page: number; word: string; top: number }[] {
  const boxes = execFileSync("pdftotext", ["-bbox", path, "-"], { encoding: "utf8" });
  return boxes
    .split("<page ")
    .slice(1)
    .flatMap((page, index) =>
      [...page.matchAll(/yMin="([\d.]+)"[^>]*>([^<]*)</g)].map(([, top, word]) => ({
        page: index + 1,
        word: word ?? "",
        top: Number(top),
      })),
    );
}

describe("item rows across a page break", () => {
  // The heading word of each design's items table; the items are "Item 1", "Item 2"...
  test.each([
    ["blinds", "Quantity"],
    ["orlesk", "Description"],
    ["bld", "Units"],
    ["market", "DESCRIPTION"],
    ["tours", "Description"],
    ["produce", "Description"],
    ["builder", "MATERIAL"],
  ])(
    "%s keeps the space between the heading and the first row on every page",
    async (id, heading) => {
      const pdf = await buildAndRead(documentOfType("Invoice", { items: lines(45) }), {
        ...SETTINGS,
        pdf_template: id,
      });
      const words = wordTops(pdf.path);
      const gaps = [1, 2].map((page) => {
        const onPage = words.filter((word) => word.page === page);
        const head = onPage.find((word) => word.word === heading);
        const first = onPage.find((word) => word.word === "Item" && word.top > (head?.top ?? 0));
        if (!head || !first) throw new Error(`no heading or item on page ${page} of ${id}`);
        return first.top - head.top;
      });
      expect(gaps[1]).toBeCloseTo(gaps[0] ?? 0, 0);
    },
  );
});

describe("market", () => {
  test("empty fields are dotted and the VAT row shows a dash without tax", async () => {
    const text = (
      await printed(
        "market",
        "Invoice",
        { date: null, document_number: null, tax_rate: 0 },
        {
          logo_data_url: null,
          signature_name: null,
          vat_number: "V-77",
        },
      )
    ).squeezed;
    expect(text).toContain(`Date${".".repeat(32)}`);
    expect(text).toContain(`OrderNo${".".repeat(32)}`);
    expect(text).toContain("VATNoV-77");
    expect(text).toContain("VAT—");
    expect(text).toContain(`Signedby:${".".repeat(39)}`);
    expect(text).toContain("TOTAL$225.00");
  });
});

describe("tours", () => {
  test("without a subject the type is the title; a sales person is the booking officer", async () => {
    const text = (
      await printed("tours", "Invoice", {
        subject: null,
        document_number: null,
        sales_person: "Rudo",
        discount_percent: null,
        tax_rate: null,
      })
    ).squeezed;
    expect(text).toContain("InvoiceCustomer");
    expect(text).toContain("BookingOfficer:Rudo");
    expect(text).not.toMatch(/Discount|VAT/);
    expect(text).toContain("TOTALS$250.00");
  });
});

describe("produce", () => {
  test("without a signature name, due date or tax: dots, no date of supply and a dash", async () => {
    const text = (
      await printed(
        "produce",
        "Quote",
        { due_date: null, tax_rate: 0, document_number: null },
        {
          signature_name: null,
          signature_title: null,
        },
      )
    ).squeezed;
    expect(text).toContain(`QuotePreparedBy:${".".repeat(42)}Date:05Mar2026`);
    expect(text).toContain("Tax—");
    expect(text).not.toMatch(/DateOfSupply|No:|Director/);
  });
});

describe("builder", () => {
  test("an item's labour shows in its row and is added to the grand total after tax", async () => {
    const text = (
      await printed("builder", "Invoice", {
        items: [{ name: "Brickwork", price: 10, quantity: 2, labour_rate: 50 }],
      })
    ).squeezed;
    // 20 materials, -2 discount, 2.70 tax: 20.70, then 100 labour.
    expect(text).toContain("Brickwork2$100.00$20.00");
    expect(text).toContain("Materials$20.00Labour$100.00Discount-$2.00Tax(15%)$2.70");
    expect(text).toContain("GRANDTOTAL$120.70");
  });

  test.each([
    [85, 6],
    [84, 6],
    [83, 7],
    [10, 80],
  ])("a %d-character value is followed by %d full stops", async (length, dots) => {
    const name = "N".repeat(length);
    const text = (await printed("builder", "Quote", { client_name: name })).squeezed;
    expect(text.match(new RegExp(`CUSTOMER:${name}(\\.+)`))?.[1]).toHaveLength(dots);
  });
});
