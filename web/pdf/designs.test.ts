import { describe, expect, test } from "vitest";
import { documentOfType, SETTINGS } from "../testing/pdfFixtures";
import { documentDefinition } from "./buildDocumentPdf";
import { designById, TEMPLATE_CATALOGUE } from "./templateCatalogue";

// Functions (table layouts, background, footer) drop out; the texts and colours stay.
const described = (settings: object, type = "Invoice") =>
  JSON.stringify(documentDefinition(documentOfType(type), { ...SETTINGS, ...settings }));

describe("design choice and colours", () => {
  test.each([undefined, null, "no-such-design", "MODERN"])(
    "pdf_template %j prints as modern",
    (id) => {
      expect(described({ pdf_template: id })).toBe(described({ pdf_template: "modern" }));
    },
  );

  test("a design asked for by id must exist, and each id names one design", () => {
    expect(() => designById("no-such-design")).toThrow('There is no design "no-such-design"');
    const ids = TEMPLATE_CATALOGUE.map((design) => design.id);
    expect(new Set(ids).size).toBe(ids.length);
  });

  test("each block design gives its own page", () => {
    const ids = [
      "modern",
      "classic",
      "compact",
      "bold",
      "minimal",
      "elegant",
      "corporate",
      "monochrome",
      "vibrant",
      "slate",
    ];
    expect(new Set(ids.map((id) => described({ pdf_template: id }))).size).toBe(ids.length);
  });

  test("monochrome ignores the brand colour", () => {
    const withColour = (colour: string) =>
      described({ pdf_template: "monochrome", primary_color: colour });
    expect(withColour("#DB2777")).toBe(withColour("#0A2472"));
    expect(withColour("#DB2777")).not.toContain("#DB2777");
  });

  test.each([
    ["#0F172A", ["#38BDF8"], ["#e668a0"]],
    ["#DB2777", ["#e668a0", "#DB2777"], ["#38BDF8"]],
  ])("slate with brand %s", (colour, present, absent) => {
    const text = described({ pdf_template: "slate", primary_color: colour });
    for (const value of present) expect(text).toContain(`"color":"${value}"`);
    for (const value of absent) expect(text).not.toContain(value);
  });

  test("bold on a light brand colour uses dark band texts", () => {
    const definition = documentDefinition(documentOfType("Invoice"), {
      ...SETTINGS,
      pdf_template: "bold",
      primary_color: "#FFFF00",
    });
    const band = JSON.stringify((definition.content as unknown[])[0]);
    expect(band).toContain('"text":"Sunrise Hardware","fontSize":22,"bold":true,"color":"#111827"');
    expect(band).toContain('"text":"+263 77 123 4567","fontSize":9,"color":"#374151"');
    expect(band).not.toContain("#FFFFFF");
    expect(described({ pdf_template: "bold", primary_color: "#FFFF00" })).toContain(
      '"text":"$258.75","fontSize":20,"bold":true,"color":"#111827"',
    );
  });

  test.each(["bold", "vibrant"])("%s boxes a white total in dark ink", (id) => {
    expect(described({ pdf_template: id, primary_color: "#FFFFFF" })).toContain(
      '"text":"TOTAL DUE","fontSize":9,"bold":true,"characterSpacing":1,"alignment":"right","color":"#111827"',
    );
  });

  test("vibrant prints its payment panel on a delivery note, and nothing without banking info", () => {
    expect(described({ pdf_template: "vibrant" }, "Delivery Note")).toContain("PAYMENT DETAILS");
    expect(
      described({ pdf_template: "vibrant", banking_info: null }, "Delivery Note"),
    ).not.toContain("PAYMENT DETAILS");
  });
});
