// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import type { DesktopBridge } from "../../ui/desktop/desktopBridge";
import { importBackupFlow } from "./backupFlows";

afterEach(() => {
  delete window.corvaneDesktop;
});

function withOpenFile(openFile: DesktopBridge["openFile"]) {
  window.corvaneDesktop = { openFile } as unknown as DesktopBridge;
}

describe("backup import flow before any request", () => {
  it.each([
    ["a cancelled dialog", async () => ({ canceled: true as const }), []],
    [
      "a file that is not JSON",
      async () => ({
        canceled: false as const,
        filePath: "/b.json",
        fileName: "b.json",
        contents: "{nope",
      }),
      [["That file is not a valid backup", "error"]],
    ],
    [
      "a failing dialog",
      async () => {
        throw new Error("denied");
      },
      [["Could not open backup: denied", "error"]],
    ],
  ])("%s stops with the right notice and never asks or works", async (_name, openFile, notices) => {
    withOpenFile(openFile as DesktopBridge["openFile"]);
    const showToast = vi.fn();
    const setWorking = vi.fn();
    const confirm = vi.fn(() => true);
    expect(await importBackupFlow(showToast, setWorking, confirm)).toBe(false);
    expect(showToast.mock.calls).toEqual(notices);
    expect(confirm).not.toHaveBeenCalled();
    expect(setWorking).not.toHaveBeenCalled();
  });

  it("asks before importing and declining adds nothing", async () => {
    const openFile = vi.fn(async () => ({
      canceled: false as const,
      filePath: "/b.json",
      fileName: "b.json",
      contents: '{"format":"corvane-backup","version":2}',
    }));
    withOpenFile(openFile);
    const showToast = vi.fn();
    const setWorking = vi.fn();
    const confirm = vi.fn(() => false);
    expect(await importBackupFlow(showToast, setWorking, confirm)).toBe(false);
    expect(openFile).toHaveBeenCalledWith({ title: "Open Corvane Backup" });
    expect(confirm).toHaveBeenCalledWith(
      "Import this backup? It will add the backed-up clients and documents to your current account.",
    );
    expect(showToast).not.toHaveBeenCalled();
    expect(setWorking).not.toHaveBeenCalled();
  });
});
