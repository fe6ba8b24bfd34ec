// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeShell } from "../../testing/fakeShell";
import {
  type DesktopBridge,
  fileNameOfPath,
  installDesktopBridge,
  isInsideShell,
  safePrintName,
  toBytes,
} from "./desktopBridge";

describe("bridge name rules", () => {
  it.each([
    ["C:\\Docs\\Invoice-7.pdf", "Invoice-7.pdf"],
    ["/home/tendai/Quote-1.pdf", "Quote-1.pdf"],
    ["plain.pdf", "plain.pdf"],
    ["C:\\Docs/mixed\\last.json", "last.json"],
    ["/home/tendai/", ""],
    ["", ""],
    [undefined, ""],
  ])("the file name of %j is %j", (path, expected) => {
    expect(fileNameOfPath(path)).toBe(expected);
  });

  it.each([
    ["Invoice-INV 0001/2.pdf", "Invoice-INV_0001_2.pdf"],
    ["Réçu #5.pdf", "R__u__5.pdf"],
    ["a_b-c.d", "a_b-c.d"],
    ["", "Corvane-print.pdf"],
    [undefined, "Corvane-print.pdf"],
  ])("the safe print name of %j is %j", (name, expected) => {
    expect(safePrintName(name)).toBe(expected);
  });

  it("keeps a byte array and copies anything else", () => {
    const bytes = new Uint8Array([1, 2, 3]);
    expect(toBytes(bytes)).toBe(bytes);
    const buffer = new Uint8Array([4, 5]).buffer;
    const copied = toBytes(buffer);
    expect(Array.from(copied)).toEqual([4, 5]);
    new Uint8Array(buffer)[0] = 9;
    expect(copied[0]).toBe(4);
    expect(Array.from(toBytes([37, 80, 68, 70]))).toEqual([37, 80, 68, 70]);
    expect(Array.from(toBytes(new Uint16Array([258])))).toEqual([2, 1]);
    expect(toBytes(undefined).length).toBe(0);
  });
});

describe("the desktop bridge against a fake shell", () => {
  let shell: FakeShell;
  let bridge: DesktopBridge;

  beforeEach(async () => {
    shell = new FakeShell();
    window.__CORVANE_SHELL__ = shell;
    delete window.corvaneDesktop;
    await installDesktopBridge();
    const installed = Reflect.get(window, "corvaneDesktop") as DesktopBridge | undefined;
    if (!installed) throw new Error("the bridge was not installed");
    bridge = installed;
  });

  afterEach(() => {
    delete window.__CORVANE_SHELL__;
    delete window.corvaneDesktop;
  });

  it("is absent outside the shell, and a second install keeps the first object", async () => {
    expect(bridge.isDesktop).toBe(true);
    await installDesktopBridge();
    expect(window.corvaneDesktop).toBe(bridge);

    delete window.__CORVANE_SHELL__;
    delete window.corvaneDesktop;
    expect(isInsideShell()).toBe(false);
    await installDesktopBridge();
    expect(window.corvaneDesktop).toBeUndefined();
  });

  it("saves a PDF under the fixed filter and the default name, and writes nothing when cancelled", async () => {
    shell.dialogAnswers = [null, "C:\\Docs\\Invoice-7.pdf"];
    expect(await bridge.savePdf({ data: [1, 2] })).toEqual({ canceled: true });
    expect(shell.files.size).toBe(0);

    const saved = await bridge.savePdf({ defaultPath: "", data: new Uint8Array([37, 80]) });
    expect(saved).toEqual({
      canceled: false,
      filePath: "C:\\Docs\\Invoice-7.pdf",
      fileName: "Invoice-7.pdf",
    });
    expect(Array.from(shell.files.get("C:\\Docs\\Invoice-7.pdf") ?? [])).toEqual([37, 80]);
    for (const dialog of shell.dialogs) {
      expect(dialog.args).toEqual({
        defaultPath: "Corvane-document.pdf",
        filters: [{ name: "PDF Documents", extensions: ["pdf"] }],
      });
    }
  });

  it("saves text with its defaults; an empty filter list is passed on as it is", async () => {
    shell.dialogAnswers = ["/home/t/corvane-backup.json", "/home/t/b.json"];
    const saved = await bridge.saveFile();
    expect(saved).toMatchObject({ canceled: false, fileName: "corvane-backup.json" });
    expect(shell.text("/home/t/corvane-backup.json")).toBe("");
    expect(shell.dialogs[0]?.args).toEqual({
      title: "Save File",
      defaultPath: "corvane-backup.json",
      filters: [{ name: "Corvane Backup", extensions: ["json"] }],
    });

    await bridge.saveFile({ title: "Save Corvane Backup", filters: [], contents: "{}" });
    expect(shell.dialogs[1]?.args).toMatchObject({ title: "Save Corvane Backup", filters: [] });
    expect(shell.text("/home/t/b.json")).toBe("{}");
  });

  it("opens one file, taking the first of a list, and reads its text", async () => {
    shell.files.set("/home/t/backup.json", new TextEncoder().encode('{"format":1}'));
    shell.dialogAnswers = [["/home/t/backup.json", "/home/t/other.json"], null];
    expect(await bridge.openFile()).toEqual({
      canceled: false,
      filePath: "/home/t/backup.json",
      fileName: "backup.json",
      contents: '{"format":1}',
    });
    expect(shell.dialogs[0]?.args).toEqual({
      title: "Open File",
      multiple: false,
      directory: false,
      filters: [{ name: "Corvane Backup", extensions: ["json"] }],
    });
    expect(await bridge.openFile({ title: "Open Corvane Backup" })).toEqual({ canceled: true });
  });

  it("passes the service's failure on unchanged", async () => {
    shell.dialogAnswers = ["/locked/file.pdf"];
    shell.failing.set("fs.writeFile", "Permission denied: /locked/file.pdf");
    await expect(bridge.savePdf({ data: [1] })).rejects.toThrow(
      /^Permission denied: \/locked\/file\.pdf$/,
    );
    await expect(bridge.openExternal("file:///etc/passwd")).rejects.toThrow("URL not allowed");
    await bridge.openExternal("https://wa.me/263771234567");
    expect(shell.opened).toEqual(["https://wa.me/263771234567"]);
  });

  it("prints through a safely named file in the temporary folder, replacing an earlier one", async () => {
    const first = await bridge.printPdf({ data: [1], fileName: "Invoice-INV 0001/2.pdf" });
    expect(first).toEqual({ ok: true, filePath: "/tmp/corvane/Invoice-INV_0001_2.pdf" });
    await bridge.printPdf({ data: [2, 3], fileName: "Invoice-INV 0001/2.pdf" });
    expect(Array.from(shell.files.get("/tmp/corvane/Invoice-INV_0001_2.pdf") ?? [])).toEqual([
      2, 3,
    ]);

    const unnamed = await bridge.printPdf({ data: [4] });
    expect(unnamed.filePath).toBe("/tmp/corvane/Corvane-print.pdf");
    expect(shell.opened).toEqual([
      "/tmp/corvane/Invoice-INV_0001_2.pdf",
      "/tmp/corvane/Invoice-INV_0001_2.pdf",
      "/tmp/corvane/Corvane-print.pdf",
    ]);
  });

  it("delivers menu commands until unsubscribed", async () => {
    const commands: string[] = [];
    const stop = bridge.onMenuCommand((command) => commands.push(command));
    await vi.waitFor(() => expect(shell.listeners.size).toBe(1));
    shell.emit("desktop-menu-command", "new-invoice");
    shell.emit("some-other-event", "x");
    stop();
    shell.emit("desktop-menu-command", "clients");
    expect(commands).toEqual(["new-invoice"]);
    await vi.waitFor(() => expect(shell.listeners.size).toBe(0));
  });

  it("an unsubscribe before the listening is set up still prevents every later call", async () => {
    let release = () => {};
    shell.listenDelay = new Promise((resolve) => {
      release = resolve;
    });
    const commands: string[] = [];
    const stop = bridge.onMenuCommand((command) => commands.push(command));
    stop();
    release();
    await vi.waitFor(() => expect(shell.calls).toContain("event.unlisten"));
    expect(shell.listeners.size).toBe(0);
    shell.emit("desktop-menu-command", "new-invoice");
    expect(commands).toEqual([]);
  });

  it("swallows a failure to start listening", async () => {
    shell.failing.set("event.listen", "no events");
    const handler = vi.fn();
    const stop = bridge.onMenuCommand(handler);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(() => stop()).not.toThrow();
    expect(handler).not.toHaveBeenCalled();
  });
});
