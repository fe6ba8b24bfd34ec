// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import type { DesktopBridge } from "./desktop/desktopBridge";
import { downloadCsv } from "./files";

afterEach(() => {
  window.corvaneDesktop = undefined;
});

describe("downloadCsv in the desktop window", () => {
  it.each([
    [{ canceled: true }, false],
    [{ canceled: false, filePath: "/home/a/report.csv", fileName: "report.csv" }, true],
  ])("reports whether a file was saved (%o)", async (answer, saved) => {
    const saveFile = vi.fn().mockResolvedValue(answer);
    window.corvaneDesktop = { saveFile } as unknown as DesktopBridge;
    expect(await downloadCsv("a,b", "report.csv")).toBe(saved);
    expect(saveFile).toHaveBeenCalledWith(
      expect.objectContaining({ defaultPath: "report.csv", contents: "a,b" }),
    );
  });
});
