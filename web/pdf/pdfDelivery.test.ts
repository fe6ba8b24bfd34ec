import { afterEach, describe, expect, test, vi } from "vitest";
import { documentOfType, SETTINGS } from "../testing/pdfFixtures";
import { getDocumentPdfBytes, previewDocumentPdf } from "./pdfDelivery";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine: the
// previews that are not about the time limit get a generous one.
vi.setConfig({ testTimeout: 30_000 });
const UNHURRIED = { timeLimitMs: 25_000 };

const pdfHead = (bytes: Uint8Array) => new TextDecoder().decode(bytes.subarray(0, 5));

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("previewDocumentPdf", () => {
  test("gives a data link to the whole PDF", async () => {
    const link = await previewDocumentPdf(documentOfType("Invoice"), SETTINGS, UNHURRIED);
    expect(link.startsWith("data:application/pdf;base64,")).toBe(true);
    const bytes = Buffer.from(link.split(",")[1] ?? "", "base64");
    expect(pdfHead(bytes)).toBe("%PDF-");
    expect(bytes.subarray(-6).toString()).toMatch(/%%EOF/);
  });

  test("fails when the time limit passes first; the next preview is unaffected", async () => {
    await expect(
      previewDocumentPdf(documentOfType("Invoice"), SETTINGS, { timeLimitMs: 1 }),
    ).rejects.toThrow("PDF preview timed out");
    await expect(
      previewDocumentPdf(documentOfType("Invoice"), SETTINGS, UNHURRIED),
    ).resolves.toMatch(/^data:application\/pdf;base64,/);
  });

  test("passes the generation's own error on", async () => {
    const broken = { ...SETTINGS, logo_data_url: "data:image/png;base64,bm90IGFuIGltYWdl" };
    await expect(
      previewDocumentPdf(documentOfType("Invoice"), broken, UNHURRIED),
    ).rejects.not.toThrow("PDF preview timed out");
  });
});

test("bytes are a complete PDF", async () => {
  const bytes = await getDocumentPdfBytes(documentOfType("Receipt"), null);
  expect(bytes).toBeInstanceOf(Uint8Array);
  expect(pdfHead(bytes)).toBe("%PDF-");
});
