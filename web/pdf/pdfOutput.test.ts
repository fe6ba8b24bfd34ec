import { execFileSync } from "node:child_process";
import { describe, expect, test, vi } from "vitest";
import { buildAndRead } from "../testing/pdfBytes";
import { documentOfType, lines, SETTINGS, TINY_PNG } from "../testing/pdfFixtures";
import { TEMPLATE_CATALOGUE } from "./templateCatalogue";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

// Letter spacing makes the text tool split words, so texts are compared without any spaces.
const squeeze = (text: string) => text.replace(/\s+/g, "");
const BLOCK_IDS = TEMPLATE_CATALOGUE.filter((entry) => entry.kind === "block").map((e) => e.id);
const TYPES = ["Quote", "Invoice", "Delivery Note", "Receipt"];

// Items 50 + 200, 10 % discount, 15 % VAT: 250, -25, 33.75, 258.75; 50 paid on receipts.
const PRICED = ["Subtotal$250.00", "Discount-$25.00", "VAT(15%)$33.75", "$258.75", "UNITPRICE"];
const MUST: Record<string, string[]> = {
  Quote: [...PRICED, "BILLTO", "TOTALDUE", "RoofingmaterialsDESCRIPTION"],
  Invoice: [...PRICED, "BILLTO", "TOTALDUE"],
  "Delivery Note": [
    "DELIVERTO",
    "QTYDELIVERED",
    "RECEIVEDINGOODORDERBY",
    "DELIVEREDBY",
    "VehicleReg",
  ],
  Receipt: [...PRICED, "AmountPaid$50.00", "BalanceDue$208.75", "PaymentMethodCash"],
};
const MUST_NOT: Record<string, string[]> = {
  Quote: ["AmountPaid", "DELIVERTO"],
  Invoice: ["AmountPaid", "RECEIVEDINGOODORDERBY"],
  "Delivery Note": ["$", "UNITPRICE", "Subtotal", "TOTAL", "AuthorisedSignature"],
  Receipt: ["TOTALDUE", "DELIVERTO"],
};

describe.each(BLOCK_IDS)("the %s design", (id) => {
  test.each(TYPES)("prints a %s as described", async (type) => {
    const pdf = await buildAndRead(documentOfType(type), { ...SETTINGS, pdf_template: id });
    const text = squeeze(pdf.text);
    expect(pdf.info.Title).toBe(`${type} QQ-0007`);
    expect(pdf.info.Author).toBe("Sunrise Hardware");
    expect(pdf.info["Page size"]).toMatch(/^595\.2\d x 841\.8\d pts \(A4\)/);
    expect(text).toContain(squeeze(type.toUpperCase()));
    expect(text).toContain("SunriseHardware");
    expect(text).toContain("AcmeLtd");
    expect(text).toContain("05Mar2026");
    expect(text).toContain("Paymentwithin30days.");
    expect(text).toMatch(/Page1of\d/);
    for (const needle of MUST[type] ?? []) expect(text).toContain(needle);
    for (const needle of MUST_NOT[type] ?? []) expect(text).not.toContain(needle);
    // Vibrant prints its payment panel for every type; the others never for a delivery note.
    if (type === "Delivery Note" && id !== "vibrant") expect(text).not.toContain("PAYMENTDETAILS");
    else expect(text).toContain("PAYMENTDETAILS");
    for (const face of ["Roboto-Regular", "Roboto-Medium"]) {
      expect(pdf.fonts).toMatch(new RegExp(`${face}\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes`));
    }
  });

  test("draws the logo only where the design shows it", async () => {
    const pdf = await buildAndRead(documentOfType("Invoice"), {
      ...SETTINGS,
      pdf_template: id,
      logo_data_url: TINY_PNG,
    });
    const images = execFileSync("pdfimages", ["-list", pdf.path], { encoding: "utf8" })
      .trim()
      .split("\n")
      .slice(2)
      .filter((row) => row.trim().split(/\s+/)[2] === "image");
    expect(images.length).toBe(["modern", "corporate", "monochrome"].includes(id) ? 1 : 0);
  });
});

describe("long and edge documents", () => {
  test.each(BLOCK_IDS)("%s keeps every word of a two-page invoice on the paper", async (id) => {
    const document = documentOfType("Invoice", { items: lines(30) });
    const pdf = await buildAndRead(document, { ...SETTINGS, pdf_template: id });
    expect(pdf.info.Pages).toBe("2");
    const boxes = execFileSync("pdftotext", ["-bbox", pdf.path, "-"], { encoding: "utf8" });
    const words = [...boxes.matchAll(/xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"/g)];
    expect(words.length).toBeGreaterThan(100);
    for (const [, xMin, xMax] of words) {
      expect(Number(xMin)).toBeGreaterThanOrEqual(24);
      expect(Number(xMax)).toBeLessThanOrEqual(595.28 - 24);
    }
    // A continuation page starts below the top margin, the smallest of the designs' (compact's).
    const secondPage = boxes.slice(boxes.lastIndexOf("<page"));
    const tops = [...secondPage.matchAll(/yMin="([\d.]+)"/g)].map(([, yMin]) => Number(yMin));
    expect(Math.min(...tops)).toBeGreaterThanOrEqual(28);
  });

  test.each(["bold", "slate"])("%s draws its band from the paper's top edge", async (id) => {
    const document = documentOfType("Invoice", { items: lines(30) });
    const pdf = await buildAndRead(document, { ...SETTINGS, pdf_template: id });
    const firstPage = execFileSync("pdftoppm", ["-r", "72", "-gray", "-l", "1", pdf.path]);
    for (const x of [2, 300, 592]) expect(isDark(firstPage, x, 0), `band at x ${x}`).toBe(true);
  });

  test.each([
    [25, 2],
    [60, 4],
  ])(
    "a %d-line invoice flows onto %d pages with the table header on each",
    async (count, pages) => {
      const pdf = await buildAndRead(documentOfType("Invoice", { items: lines(count) }), SETTINGS);
      expect(pdf.info.Pages).toBe(String(pages));
      for (let page = 2; page <= pages; page++) {
        const text = squeeze(pageText(pdf.path, page));
        if (text.includes("Item")) expect(text).toMatch(/^DESCRIPTIONQTYUNITPRICETOTALItem/);
        expect(text).toContain(`Page${page}of${pages}`);
      }
      const text = squeeze(pdf.text);
      expect(text.match(/DESCRIPTIONQTYUNITPRICETOTAL/g)?.length).toBeGreaterThan(1);
      expect(text).toContain(`Item${count}${((count - 1) % 3) + 1}$`);
      expect(squeeze(pageText(pdf.path, pages))).toContain("TOTALDUE");
    },
  );

  test("a classic document of three pages has its frame on every page", async () => {
    const document = documentOfType("Invoice", { items: lines(45) });
    const pdf = await buildAndRead(document, { ...SETTINGS, pdf_template: "classic" });
    expect(pdf.info.Pages).toBe("3");
    for (const page of ["1", "2", "3"]) {
      const image = execFileSync("pdftoppm", [
        "-r",
        "72",
        "-gray",
        "-f",
        page,
        "-l",
        page,
        pdf.path,
      ]);
      expect(isDark(image, 24, 420), `frame on page ${page}`).toBe(true);
      expect(isDark(image, 12, 420)).toBe(false);
    }
  });

  test("no settings, no items, no number: defaults, an empty table and the type alone as title", async () => {
    const pdf = await buildAndRead({ type: "Receipt", items: [] }, null);
    const text = squeeze(pdf.text);
    expect(pdf.info.Title).toBe("Receipt");
    expect(text).toContain("YourBusiness");
    expect(text).not.toContain("Number:");
    expect(text).toContain("Date:—");
    expect(text).toContain("Subtotal$0.00");
    expect(text).toContain("Balance$0.00");
    expect(text).not.toMatch(/VAT|Discount|BalanceDue/);
  });

  test("quantities print in plain form and a 0.004 balance is settled", async () => {
    const document = documentOfType("Receipt", {
      discount_percent: null,
      tax_rate: null,
      amount_paid: 9.996,
      items: [
        { name: "Half", price: 4, quantity: 2.5 },
        { name: "None", price: 7, quantity: 0 },
        { name: "Missing", price: 0, quantity: null },
      ],
    });
    const text = squeeze((await buildAndRead(document, SETTINGS)).text);
    expect(text).toContain("Half2.5$4.00$10.00");
    expect(text).toContain("None0$7.00$0.00");
    expect(text).toContain("Missing1$0.00$0.00");
    expect(text).toContain("Balance$0.00");
    expect(text).not.toContain("BalanceDue");
  });
});

function pageText(path: string, page: number): string {
  const range = ["-f", String(page), "-l", String(page)];
  return execFileSync("pdftotext", [...range, path, "-"], { encoding: "utf8" });
}

/** Whether a grey PGM has a dark pixel within one pixel of (x, y). */
function isDark(pgm: Buffer, x: number, y: number): boolean {
  const header = pgm.toString("latin1", 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error("not a PGM image");
  const width = Number(header[1]);
  const start = header[0].length;
  return [x - 1, x, x + 1].some((column) => (pgm[start + y * width + column] ?? 255) < 230);
}
