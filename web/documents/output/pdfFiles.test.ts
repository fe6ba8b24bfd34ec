import { afterEach, describe, expect, test, vi } from "vitest";
import { documentOfType, SETTINGS } from "../../testing/pdfFixtures";
import { downloadDocumentPdf, printDocumentPdf } from "./pdfFiles";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

const pdfHead = (bytes: Uint8Array) => new TextDecoder().decode(bytes.subarray(0, 5));

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("with the desktop bridge", () => {
  test("saving hands the file name and the bytes to savePdf and answers with its result", async () => {
    for (const answer of [
      { canceled: true },
      { canceled: false, filePath: "/home/t/Invoice-QQ-0007.pdf", fileName: "Invoice-QQ-0007.pdf" },
    ]) {
      const savePdf = vi.fn().mockResolvedValue(answer);
      vi.stubGlobal("window", { corvaneDesktop: { savePdf } });
      await expect(downloadDocumentPdf(documentOfType("Invoice"), SETTINGS)).resolves.toEqual(
        answer,
      );
      const [{ defaultPath, data }] = savePdf.mock.calls[0] ?? [{}];
      expect(defaultPath).toBe("Invoice-QQ-0007.pdf");
      expect(pdfHead(data)).toBe("%PDF-");
    }
  });

  test("printing hands the bytes and the file name to printPdf", async () => {
    const printPdf = vi.fn().mockResolvedValue({ ok: true, filePath: "/tmp/x.pdf" });
    const open = vi.fn();
    vi.stubGlobal("window", { corvaneDesktop: { printPdf }, open });
    await printDocumentPdf(documentOfType("Delivery Note", { document_number: null }), {});
    expect(printPdf).toHaveBeenCalledTimes(1);
    const [{ data, fileName }] = printPdf.mock.calls[0] ?? [{}];
    expect(fileName).toBe("Delivery Note.pdf");
    expect(pdfHead(data)).toBe("%PDF-");
    expect(open).not.toHaveBeenCalled();
  });

  test("a failing bridge reaches the caller with its message", async () => {
    const printPdf = vi.fn().mockRejectedValue(new Error("could not open the PDF program"));
    vi.stubGlobal("window", { corvaneDesktop: { printPdf } });
    await expect(printDocumentPdf(documentOfType("Invoice"), SETTINGS)).rejects.toThrow(
      "could not open the PDF program",
    );
  });
});
