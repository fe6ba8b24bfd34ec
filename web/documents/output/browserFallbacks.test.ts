// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from "vitest";
import { documentOfType, SETTINGS } from "../../testing/pdfFixtures";
import { downloadDocumentPdf, printDocumentPdf } from "./pdfFiles";

// The first build in a worker loads the PDF writer and its fonts, slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

afterEach(() => {
  vi.restoreAllMocks();
});

test("without the bridge, saving starts a browser download named by the document", async () => {
  const clicked: HTMLAnchorElement[] = [];
  vi.spyOn(HTMLAnchorElement.prototype, "dispatchEvent").mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    clicked.push(this);
    return true;
  });
  vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:pdf");
  const answer = await downloadDocumentPdf(documentOfType("Delivery Note"), SETTINGS);
  expect(answer).toEqual({ canceled: false });
  await vi.waitFor(() => expect(clicked.length).toBe(1));
  expect(clicked[0]?.download).toBe("Delivery Note-QQ-0007.pdf");
});

test("without the bridge, printing opens a window at once and closes it when the build fails", async () => {
  const close = vi.fn();
  const open = vi.spyOn(window, "open").mockReturnValue({ close } as unknown as Window);
  const broken = { ...SETTINGS, logo_data_url: "data:image/png;base64,bm90IGFuIGltYWdl" };
  const printing = printDocumentPdf(documentOfType("Invoice"), broken);
  expect(open).toHaveBeenCalledTimes(1);
  await expect(printing).rejects.toThrow();
  expect(close).toHaveBeenCalledTimes(1);
});
