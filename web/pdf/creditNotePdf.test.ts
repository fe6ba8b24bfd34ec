import { describe, expect, test, vi } from "vitest";
import { buildAndRead } from "../testing/pdfBytes";
import { documentOfType, SETTINGS } from "../testing/pdfFixtures";
import { TEMPLATE_CATALOGUE } from "./templateCatalogue";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine.
vi.setConfig({ testTimeout: 60_000 });

// Letter spacing makes the text tool split words, so texts are compared without any spaces.
const squeeze = (text: string) => text.replace(/\s+/g, "");
const credited = { document_number: "INV-0003", date: "2026-01-10" };

describe("a credit note in every design", () => {
  test.each(TEMPLATE_CATALOGUE.map((design) => design.id))("%s", async (id) => {
    const settings = { ...SETTINGS, pdf_template: id };
    const note = await buildAndRead(documentOfType("Credit Note", { credited }), settings);
    const invoice = await buildAndRead(documentOfType("Invoice", { credited }), settings);
    const text = squeeze(note.text);
    expect(text.toUpperCase(), note.text).toContain("CREDITNOTE");
    expect(text, note.text).toContain("CreditforINV-0003of10Jan2026");
    expect(text.toUpperCase(), note.text).not.toMatch(/TOTALDUE|BALANCEDUE/);
    expect(note.info.Title).toBe("Credit Note QQ-0007");
    // The line fits on the page the design already fills, and only a credit note prints it.
    expect(note.info.Pages).toBe(invoice.info.Pages);
    expect(squeeze(invoice.text)).not.toContain("Creditfor");
  });
});
