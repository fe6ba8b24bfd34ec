import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  colourSpread,
  hasRenderNode,
  launchShell,
  makeHome,
  processTree,
  startDisplay,
  startShell,
  userFolders,
} from "./desktop.mjs";

// The test build of the desktop program under Xvfb: the real window, web view, menu and
// bridge; dialogs are answered from the test.
let display;
let home;
let shell;
const shots = process.env.CORVANE_SCREENSHOTS ?? join(tmpdir(), "corvane-desktop-screenshots");
const email = `owner.${Date.now()}@example.co.zw`;

before(async () => {
  display = await startDisplay();
  home = makeHome();
  mkdirSync(join(home.home, "tmp"), { recursive: true });
  mkdirSync(shots, { recursive: true });
  shell = await startShell(display, home.home);
});

after(async () => {
  await shell?.stop();
  display?.stop();
  await home?.remove();
});

const heading = () => shell.evaluate("return document.querySelector('header h1, h2')?.textContent");

async function capture(name) {
  const file = join(shots, `${name}.png`);
  const id = (await shell.windowId()).split("\n")[0];
  await display.x("import", "-window", id, file);
  return file;
}

/** Captures the window once it has drawn: a blank or single-colour capture means not yet. */
async function screenshot(name, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const file = await capture(name);
    const spread = await colourSpread(display, file);
    if (spread > 0.05) return file;
    assert.ok(Date.now() < deadline, `${file} still looks blank after ${timeout} ms (${spread})`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

/** Captures the window until the lower half of the element's box holds more than one colour. */
async function screenshotOnceDrawn(name, selector, timeout = 30000) {
  const [x, fromBottom, width, height] = await shell.evaluate(`
    const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return [box.x, window.innerHeight - box.bottom, box.width, box.height / 2].map(Math.round);`);
  // Measured from the bottom, since the capture also holds the menu bar above the page.
  const area = ["-gravity", "SouthWest", "-crop", `${width}x${height}+${x}+${fromBottom}`];
  const deadline = Date.now() + timeout;
  for (;;) {
    const file = await capture(name);
    const spread = await colourSpread(display, file, area);
    if (spread > 0.05) return file;
    assert.ok(Date.now() < deadline, `${selector} was never drawn in ${file} (${spread})`);
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
}

// Fills the page's form as typing would, through React's value setter; a field is found by its
// label or its placeholder.
const FORM_HELPERS = `
  const fill = (label, value) => {
    const input = [...document.querySelectorAll("label")].find((l) => l.textContent.trim() === label)
      ?.control ?? document.querySelector('input[placeholder="' + label + '"]')
      ?? document.querySelector('input[type="' + (label === "Email" ? "email" : "password") + '"]');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };
  const button = (name) => [...document.querySelectorAll("button")].find((b) => b.textContent.trim().match(name));
`;

const noticeShown = (text) =>
  `[...document.querySelectorAll(".toast")].some((toast) => toast.innerText.trim() === ${JSON.stringify(text)})`;
const pdfText = (path) => execFileSync("pdftotext", [path, "-"], { encoding: "utf8" });

describe("the desktop window", () => {
  it("opens titled Corvane Enterprise at 1440 × 900, centred, and stops shrinking at 1100 × 720", async () => {
    const state = await shell.windowState();
    assert.equal(state.title, "Corvane Enterprise");
    assert.equal(state.name, "main");
    assert.deepEqual(state.client, [1440, 900]);
    assert.deepEqual(state.minClient, [1100, 720]);
    assert.deepEqual(
      await shell.evaluate("return [window.innerWidth, window.innerHeight]"),
      [1440, 900],
    );

    const id = (await shell.windowId()).split("\n")[0];
    const geometry = await display.x("xdotool", "getwindowgeometry", id);
    const [, x, , width, height] = /Position: (\d+),(\d+).*\n.*Geometry: (\d+)x(\d+)/s
      .exec(geometry)
      .map(Number);
    assert.equal(width, 1440);
    assert.equal(x, (1920 - 1440) / 2);
    // The window manager's minimum: the inner 1100 × 720 plus the menu bar above it.
    const menuBar = height - 900;
    const hints = await display.x("xprop", "-id", id, "WM_NORMAL_HINTS");
    assert.match(hints, new RegExp(`minimum size: 1100 by ${720 + menuBar}\\b`));

    // What task bars group it by and show for it: the class its .desktop entry names, its icon.
    const identity = await display.x("xprop", "-id", id, "WM_CLASS", "_NET_WM_ICON");
    assert.match(identity, /WM_CLASS\(STRING\) = "com\.nandellabs\.corvane"/);
    assert.match(identity, /_NET_WM_ICON\(CARDINAL\) =\s+Icon \(16 x 16\)/);

    const shrunk = await shell.resize(800, 500);
    assert.deepEqual(shrunk.client, [1100, 720]);
    await shell.resize(1440, 900);
  });

  it("serves the sign-in page from the stored files, with the local backend announced", async () => {
    await shell.waitInPage(`document.body.innerText.includes("Sign in to Corvane Enterprise")`);
    const page = await shell.evaluate(`
      const route = await fetch("/invoices/7f3a");
      return {
        href: location.href,
        title: document.title,
        scripts: [...document.scripts].map((s) => s.getAttribute("src")).filter(Boolean),
        route: (await route.text()).includes('<div id="root">'),
        styled: [...document.styleSheets].some((sheet) => sheet.cssRules.length > 100),
        backend: window.__CORVANE_BACKEND__.url,
        desktop: window.corvaneDesktop?.isDesktop,
      };
    `);
    assert.equal(page.href, "corvane://app/index.html");
    assert.equal(page.title, "Corvane Enterprise");
    assert.ok(page.scripts.every((src) => src.startsWith("/assets/")));
    assert.equal(page.route, true);
    assert.equal(page.styled, true);
    assert.match(page.backend, /^http:\/\/127\.0\.0\.1:\d+$/);
    assert.equal(page.desktop, true);
    await screenshot("sign-in");
  });

  it("keeps its data folder and the web view's storage to its user", async () => {
    const { data, cache } = userFolders(home.home);
    await shell.evaluate(`localStorage.setItem("probe", "1");`);
    for (const folder of [
      join(data, "com.nandellabs.corvane"),
      join(cache, "com.nandellabs.corvane"),
    ]) {
      assert.equal((statSync(folder).mode & 0o777).toString(8), "700", folder);
    }
  });

  it("gives the channel and the backend only to its own page, not to frames inside it", async () => {
    // Each frame tries the web view's message handler directly, then tells the page what it saw.
    const attempt = `
      const call = JSON.stringify({ type: "call", id: 1, service: "dialog", operation: "save", args: {} });
      window.webkit?.messageHandlers?.__corvaneNative?.postMessage(call);
      window.__corvaneNative?.postMessage(call);
      parent.postMessage({ frame: document.title, shell: typeof window.__CORVANE_SHELL__,
        backend: typeof window.__CORVANE_BACKEND__ }, "*");`;
    const seen = await shell.evaluate(`
      const frames = [
        ["srcdoc", '<title>sandboxed</title><script>${attempt.replace(/\n/g, " ")}<\\/script>'],
        ["src", "data:text/html,<title>data</title><script>" + encodeURIComponent(${JSON.stringify(attempt)}) + "<\\/script>"],
      ];
      const reports = new Promise((resolve) => {
        const got = [];
        window.addEventListener("message", function heard(event) {
          got.push(event.data);
          if (got.length === frames.length) {
            window.removeEventListener("message", heard);
            resolve(got);
          }
        });
      });
      for (const [attribute, value] of frames) {
        const frame = document.createElement("iframe");
        frame.setAttribute("sandbox", "allow-scripts");
        frame.setAttribute(attribute, value);
        document.body.append(frame);
      }
      const got = await reports;
      document.querySelectorAll("iframe").forEach((frame) => frame.remove());
      return got.sort((a, b) => a.frame.localeCompare(b.frame));`);
    assert.deepEqual(seen, [
      { frame: "data", shell: "undefined", backend: "undefined" },
      { frame: "sandboxed", shell: "undefined", backend: "undefined" },
    ]);
    // The page's own call, sent after the frames', comes back first: theirs were never answered.
    await shell.evaluate(`return window.corvaneDesktop.openExternal("tel:+263771234567");`);
    assert.deepEqual(
      shell.events.filter((event) => event.event === "dialog"),
      [],
    );
  });

  it("shows context menus without navigation entries, and with editing entries in fields", async () => {
    const id = (await shell.windowId()).split("\n")[0];
    const geometry = await display.x("xdotool", "getwindowgeometry", id);
    const [, left, top, , height] = /Position: (\d+),(\d+).*\n.*Geometry: (\d+)x(\d+)/s
      .exec(geometry)
      .map(Number);
    const pageTop = top + height - (await shell.evaluate("return window.innerHeight"));
    const rightClick = async (selector) => {
      const [x, y] = await shell.evaluate(`
        const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
        return [box.x + box.width / 2, box.y + box.height / 2].map(Math.round);`);
      const before = shell.events.length;
      await display.x("xdotool", "mousemove", String(left + x), String(pageTop + y), "click", "3");
      return (
        await shell.waitForEvent(
          (event) => event.event === "context-menu" && shell.events.indexOf(event) >= before,
          `a context menu on ${selector}`,
        )
      ).actions;
    };
    const onPage = await rightClick("h1, h2");
    for (const navigation of ["go-back", "go-forward", "stop", "reload"]) {
      assert.ok(!onPage.includes(navigation), `${navigation} in ${onPage}`);
    }
    const inField = await rightClick('input[type="email"]');
    for (const editing of ["cut", "copy", "paste"]) {
      assert.ok(inField.includes(editing), `${editing} missing from ${inField}`);
    }
    assert.ok(!inField.includes("reload"), `reload in ${inField}`);
  });

  it("lets a new user set up an account and reach the dashboard", async () => {
    await shell.evaluate(`${FORM_HELPERS}
      button(/set up your account/i).click();
      await new Promise((r) => setTimeout(r, 200));
      fill("Email", ${JSON.stringify(email)});
      fill("Password", "secret-pass");
      button(/^Create Account$/).click();`);
    await shell.waitInPage(
      `document.querySelector(".sidebar")?.innerText.includes(${JSON.stringify(email)})`,
    );
    assert.equal(await heading(), "Dashboard");
    await screenshot("dashboard");
  });

  it("sends menu accelerators to the page, which navigates", async () => {
    await shell.evaluate(`
      window.__menuCommands = [];
      window.corvaneDesktop.onMenuCommand((command) => window.__menuCommands.push(command));`);
    const steps = [
      ["ctrl+shift+n", "new-invoice", "Corvane"],
      ["ctrl+1", "dashboard", "Dashboard"],
      ["ctrl+comma", "settings", "Settings"],
      ["ctrl+n", "new-quote", "Corvane"],
      ["ctrl+6", "clients", "Clients"],
    ];
    for (const [keys, command, title] of steps) {
      await shell.press(keys);
      await shell.waitInPage(`window.__menuCommands.at(-1) === ${JSON.stringify(command)}`);
      await shell.waitInPage(
        `document.querySelector("header h1")?.textContent === ${JSON.stringify(title)}`,
      );
    }
    assert.deepEqual(
      await shell.evaluate("return window.__menuCommands"),
      steps.map(([, command]) => command),
    );
  });

  it("opens from the Go menu the pages that have no accelerator", async () => {
    for (const [entry, title] of [
      ["credit-notes", "Credit Notes"],
      ["recurring", "Recurring"],
    ]) {
      assert.equal(await shell.chooseMenuEntry(entry), true);
      await shell.waitInPage(
        `document.querySelector("header h1")?.textContent === ${JSON.stringify(title)}`,
      );
    }
  });

  it("draws native select boxes in the dark theme's colours", async () => {
    await shell.press("ctrl+3");
    await shell.waitInPage(`!!document.querySelector("select")`);
    const toggle = `document.querySelector(".sidebar .theme-toggle").click();`;
    await shell.evaluate(toggle);
    await shell.waitInPage(`document.documentElement.dataset.theme === "dark"`);
    try {
      const [x, fromBottom, width, height] = await shell.evaluate(`
        const box = document.querySelector("select").getBoundingClientRect();
        return [box.x + 2, window.innerHeight - box.bottom + 2, box.width - 4, box.height - 4]
          .map(Math.round);`);
      const area = ["-gravity", "SouthWest", "-crop", `${width}x${height}+${x}+${fromBottom}`];
      // The page's transition to the dark colours takes a moment; the box must end up dark.
      const deadline = Date.now() + 15000;
      for (;;) {
        const file = await capture("dark-select");
        const brightness = Number(
          await display.x("/usr/bin/convert", file, ...area, "-format", "%[fx:mean]", "info:"),
        );
        if (brightness < 0.35) break;
        assert.ok(Date.now() < deadline, `the select box in ${file} stayed light (${brightness})`);
        await new Promise((resolve) => setTimeout(resolve, 500));
      }
    } finally {
      await shell.evaluate(toggle);
      await shell.waitInPage(`document.documentElement.dataset.theme === "light"`);
    }
  });

  it("answers the about entry with the name and version", async () => {
    assert.equal(await shell.chooseMenuEntry("About Corvane"), true);
    const about = await shell.waitForEvent((event) => event.event === "message");
    assert.equal(about.title, "About Corvane");
    assert.match(about.text, /^Name: Corvane\nVersion: \d+\.\d+\.\d+$/);
  });
});

describe("a second start while the program runs", () => {
  it("shows the running window and ends, with no second window or backend", async () => {
    const second = launchShell(display, home.home);
    assert.equal(await second.exited, 0);
    await shell.waitForEvent((event) => event.event === "shown-again", "the running copy shown");
    const windows = (await shell.windowId()).trim().split("\n");
    assert.equal(windows.length, 1, `windows: ${windows}`);
  });
});

describe("the bridge's native file operations", () => {
  const folder = () => join(home.home, "chosen");
  const bytes = "new Uint8Array([37, 80, 68, 70, 45, 49, 46, 52, 10, 0, 255])";

  it("savePdf writes the bytes where the save dialog pointed, and nothing when cancelled", async () => {
    mkdirSync(folder(), { recursive: true });
    const target = join(folder(), "Invoice-INV-0001.pdf");
    shell.answerDialogs(target);
    const saved = await shell.evaluate(
      `return window.corvaneDesktop.savePdf({ defaultPath: "Invoice-INV-0001.pdf", data: ${bytes} });`,
    );
    assert.deepEqual(saved, {
      canceled: false,
      filePath: target,
      fileName: "Invoice-INV-0001.pdf",
    });
    assert.deepEqual([...readFileSync(target)], [37, 80, 68, 70, 45, 49, 46, 52, 10, 0, 255]);
    const dialog = shell.events.findLast((event) => event.event === "dialog");
    assert.deepEqual(dialog, {
      event: "dialog",
      kind: "save",
      title: null,
      defaultPath: "Invoice-INV-0001.pdf",
      filters: [{ name: "PDF Documents", extensions: ["pdf"] }],
      answer: target,
    });

    shell.answerDialogs(null);
    const cancelled = await shell.evaluate(
      `return window.corvaneDesktop.savePdf({ data: ${bytes} });`,
    );
    assert.deepEqual(cancelled, { canceled: true });
    assert.equal(
      shell.events.findLast((event) => event.event === "dialog").defaultPath,
      "Corvane-document.pdf",
    );
  });

  it("saveFile and openFile write and read a backup as text", async () => {
    const backup = join(folder(), "corvane-backup.json");
    shell.answerDialogs(backup);
    const saved = await shell.evaluate(`return window.corvaneDesktop.saveFile({
      defaultPath: "corvane-backup-2025-01-31.json", title: "Save Corvane Backup",
      contents: JSON.stringify({ format: "corvane-backup", name: "Mbare Café" }) });`);
    assert.equal(saved.fileName, "corvane-backup.json");
    assert.equal(readFileSync(backup, "utf8"), '{"format":"corvane-backup","name":"Mbare Café"}');
    const saveDialog = shell.events.findLast((event) => event.event === "dialog");
    assert.equal(saveDialog.title, "Save Corvane Backup");
    assert.deepEqual(saveDialog.filters, [{ name: "Corvane Backup", extensions: ["json"] }]);

    const damaged = join(folder(), "old-backup.json");
    writeFileSync(damaged, Buffer.from([0x7b, 0xff, 0x7d]));
    shell.answerDialogs(damaged);
    const opened = await shell.evaluate(
      `return window.corvaneDesktop.openFile({ title: "Open Corvane Backup" });`,
    );
    assert.deepEqual(opened, {
      canceled: false,
      filePath: damaged,
      fileName: "old-backup.json",
      contents: "{\uFFFD}",
    });
    assert.equal(
      shell.events.findLast((event) => event.event === "dialog").title,
      "Open Corvane Backup",
    );
  });

  it("printPdf writes a safe name into the shell's temporary folder and opens it", async () => {
    const printed = await shell.evaluate(
      `return window.corvaneDesktop.printPdf({ fileName: "Invoice-INV 0001/2.pdf", data: ${bytes} });`,
    );
    assert.equal(printed.ok, true);
    assert.ok(printed.filePath.startsWith(join(home.home, "tmp")), printed.filePath);
    assert.ok(printed.filePath.endsWith("/Invoice-INV_0001_2.pdf"));
    assert.equal(readFileSync(printed.filePath).length, 11);
    const opened = await shell.waitForEvent(
      (event) => event.event === "open-path" && event.path === printed.filePath,
      "open-path",
    );
    assert.ok(opened);
  });

  it("refuses a write to a path no dialog returned, and other calls outside the set", async () => {
    const target = join(folder(), "not-chosen.txt");
    const raw = (service, operation, args) => `
      const shell = window.__CORVANE_SHELL__;
      const previous = shell.onmessage;
      return await new Promise((resolve) => {
        shell.onmessage = (text) => {
          const message = JSON.parse(text);
          if (message.id !== 90001) return previous?.(text);
          shell.onmessage = previous;
          resolve(message);
        };
        shell.postMessage(JSON.stringify({ type: "call", id: 90001,
          service: ${JSON.stringify(service)}, operation: ${JSON.stringify(operation)},
          args: ${JSON.stringify(args)} }));
      });`;
    const deep = await shell.evaluate(`
      const nested = "[".repeat(60000) + "]".repeat(60000);
      const shell = window.__CORVANE_SHELL__;
      const previous = shell.onmessage;
      return await new Promise((resolve) => {
        shell.onmessage = (text) => {
          shell.onmessage = previous;
          resolve(JSON.parse(text));
        };
        shell.postMessage('{"type":"call","id":90002,"service":"dialog","operation":"save",' +
          '"args":{"filters":' + nested + "}}");
      });`);
    assert.deepEqual(deep, {
      type: "error",
      id: 90002,
      message: "the message is nested too deeply",
    });
    const write = await shell.evaluate(raw("fs", "writeTextFile", { path: target, contents: "x" }));
    assert.deepEqual(write, { type: "error", id: 90001, message: `forbidden path: ${target}` });
    assert.equal(existsSync(target), false);
    const remove = await shell.evaluate(
      raw("fs", "remove", { path: join(folder(), "corvane-backup.json") }),
    );
    assert.equal(remove.message, "fs.remove not allowed");
    assert.equal(existsSync(join(folder(), "corvane-backup.json")), true);
    await assert.rejects(
      shell.evaluate(`return window.corvaneDesktop.openExternal("file:///etc/passwd");`),
      /not allowed/,
    );
    await shell.evaluate(
      `return window.corvaneDesktop.openExternal("mailto:accounts@example.co.zw");`,
    );
    await shell.waitForEvent(
      (event) => event.event === "open-url" && event.url === "mailto:accounts@example.co.zw",
      "open-url",
    );
  });

  it("opens a new-window link or window.open() with the system, never a second window", async () => {
    await shell.evaluate(`
      const link = document.createElement("a");
      link.href = "https://wa.me/263771234567?text=Invoice";
      link.target = "_blank";
      link.textContent = "Share";
      document.body.append(link);
      link.click();
      link.remove();`);
    await shell.waitForEvent(
      (event) =>
        event.event === "open-url" && event.url === "https://wa.me/263771234567?text=Invoice",
      "open-url for the link",
    );
    // window.open() used to abort the whole program inside WebKit.
    const opened = await shell.evaluate(`return [
      window.open("mailto:accounts@example.co.zw?subject=Invoice", "_blank"),
      window.open("file:///etc/passwd", "_blank"),
    ].map((window) => window === null);`);
    assert.deepEqual(opened, [true, true]);
    await shell.waitForEvent(
      (event) =>
        event.event === "open-url" && event.url === "mailto:accounts@example.co.zw?subject=Invoice",
      "open-url for window.open",
    );
    assert.equal(await shell.evaluate("return location.href"), "corvane://app/index.html");
    assert.equal(
      shell.events.some((event) => event.event === "open-url" && event.url.startsWith("file:")),
      false,
    );
  });

  it("shows window.confirm natively and gives the page the answer", async () => {
    shell.answerDialogs(true, false);
    assert.equal(await shell.evaluate(`return window.confirm("Replace all data?")`), true);
    assert.equal(await shell.evaluate(`return window.confirm("Replace all data?")`), false);
    const asked = shell.events.filter((event) => event.event === "confirm");
    assert.deepEqual(
      asked.map((event) => [event.text, event.answer]),
      [
        ["Replace all data?", true],
        ["Replace all data?", false],
      ],
    );
  });
});

describe("a document in the desktop window", () => {
  // The first invoice of a business without settings: the number has the type's own prefix.
  const number = "INV-0001";

  it("is written in the editor, saved and opened from the invoice list", async () => {
    await shell.press("ctrl+shift+n");
    await shell.waitInPage(`document.body.innerText.includes("Save Invoice")`);
    // The editor starts from a fresh form once it has loaded, which its first preview shows:
    // what is typed before that would be lost.
    await shell.waitInPage(`!!document.querySelector('iframe[title="PDF Preview"]')`, 30000);
    // The price field's placeholder is the currency symbol.
    await shell.evaluate(`${FORM_HELPERS}
      fill("Start typing to search clients...", "Mbare Café");
      fill("Item description or search products...", "River sand delivery");
      fill("$", "45");`);
    await shell.waitInPage(
      `document.querySelector('input[placeholder="Start typing to search clients..."]').value === "Mbare Café"`,
    );
    // As a user would, save once the preview shows what was typed: a build of the preview
    // keeps the page busy for a while on a loaded machine.
    await shell.waitInPage(
      `!!document.querySelector('iframe[title="PDF Preview"]') && !document.body.innerText.includes("Updating...")`,
      30000,
    );
    const toasts = `[...document.querySelectorAll(".toast")].map((toast) => toast.innerText.trim())`;
    const before = await shell.evaluate(`return ${toasts};`);
    await shell.evaluate(`${FORM_HELPERS} button(/^Save Invoice$/).click();`);
    // The first new notice, whatever it says, so that a refused save shows why.
    const shown = await shell.waitInPage(
      `${toasts}.find((text) => !${JSON.stringify(before)}.includes(text))`,
      30000,
    );
    assert.equal(shown, "Document saved");
    await shell.press("ctrl+3");
    await shell.waitInPage(`document.querySelector("tbody tr")?.innerText.includes("${number}")`);
    await shell.evaluate(`document.querySelector("tbody tr td:nth-child(3)").click();`);
    await shell.waitInPage(`!!document.querySelector('iframe[title="Document preview"]')`, 60000);
  });

  it("downloads through the save dialog, prints with the system's program and shares the saved file", async () => {
    // A cancelled save dialog writes nothing and says nothing.
    shell.answerDialogs(null);
    await shell.evaluate(`${FORM_HELPERS} button(/^Download$/).click();`);
    // The invoice is a draft, which first offers to be issued, once; it goes on as the draft.
    await shell.waitInPage(`!!document.querySelector('[role="alertdialog"]')`);
    await shell.evaluate(`${FORM_HELPERS} button(/^Continue as draft$/).click();`);
    await shell.waitForEvent(
      (event) => event.event === "dialog" && event.answer === null,
      "the cancelled save dialog",
    );
    await new Promise((resolve) => setTimeout(resolve, 500));
    const notices = await shell.evaluate(
      `return [...document.querySelectorAll(".toast")].map((toast) => toast.innerText);`,
    );
    assert.deepEqual(
      notices.filter((text) => /Saved|Download failed/.test(text)),
      [],
    );

    const target = join(home.home, "Mbare invoice.pdf");
    shell.answerDialogs(target);
    await shell.evaluate(`${FORM_HELPERS} button(/^Download$/).click();`);
    await shell.waitInPage(noticeShown("Saved Mbare invoice.pdf"));
    const dialog = shell.events.findLast((event) => event.event === "dialog");
    assert.equal(dialog.defaultPath, `Invoice-${number}.pdf`);
    assert.deepEqual(dialog.filters, [{ name: "PDF Documents", extensions: ["pdf"] }]);
    const saved = pdfText(target);
    for (const wanted of [number, "Mbare Café", "River sand delivery", "$45.00"]) {
      assert.ok(saved.includes(wanted), wanted);
    }

    await shell.evaluate(`${FORM_HELPERS} button(/^Print$/).click();`);
    const printed = await shell.waitForEvent(
      (event) => event.event === "open-path" && event.path.endsWith(`/Invoice-${number}.pdf`),
      "open-path of the print file",
    );
    assert.ok(printed.path.startsWith(join(home.home, "tmp")), printed.path);
    assert.ok(pdfText(printed.path).includes(number));

    // The in-process backend's links would reach no one else: sharing saves the PDF and opens
    // the channel for the user to send it.
    const greeting = `Hello Mbare Café, here is your invoice ${number} from us:`;
    const share = async (channel) => {
      await shell.evaluate(`${FORM_HELPERS} button(/^Share$/).click();`);
      await shell.waitInPage(`!!document.querySelector('[role="menu"]')`);
      const entries = await shell.evaluate(
        `return [...document.querySelectorAll('[role="menuitem"]')].map((entry) => entry.textContent);`,
      );
      assert.ok(!entries.some((entry) => entry.startsWith("Copy Link")), String(entries));
      await shell.evaluate(
        `[...document.querySelectorAll('[role="menuitem"]')].find((entry) => entry.textContent.startsWith(${JSON.stringify(channel)})).click();`,
      );
    };
    const forWhatsApp = join(home.home, "for-whatsapp.pdf");
    shell.answerDialogs(forWhatsApp);
    await share("WhatsApp");
    // The typed client has no phone, so the user picks the chat.
    const chat = await shell.waitForEvent(
      (event) => event.event === "open-url" && event.url.startsWith("https://wa.me/?text="),
      "open-url of the WhatsApp chat",
    );
    assert.equal(new URL(chat.url).searchParams.get("text"), `${greeting}\nfor-whatsapp.pdf`);
    assert.equal(
      shell.events.findLast((event) => event.event === "dialog").defaultPath,
      `Invoice-${number}.pdf`,
    );
    assert.ok(pdfText(forWhatsApp).includes(number));
    await shell.waitInPage(
      noticeShown("Saved for-whatsapp.pdf: attach it to the WhatsApp message"),
    );

    const forEmail = join(home.home, `Invoice-${number}.pdf`);
    shell.answerDialogs(forEmail);
    await share("Email");
    const draft = await shell.waitForEvent(
      (event) => event.event === "compose-email",
      "the e-mail draft",
    );
    assert.deepEqual(draft, {
      event: "compose-email",
      to: "",
      subject: `Invoice ${number}`,
      body: `${greeting}\nInvoice-${number}.pdf`,
      attachment: forEmail,
    });
    assert.ok(pdfText(forEmail).includes(number));
    await shell.waitInPage(
      noticeShown(`Saved Invoice-${number}.pdf and attached it to a new e-mail`),
    );
    assert.equal(
      shell.events.some((event) => event.event === "open-url" && event.url.includes("127.0.0.1")),
      false,
    );
    // The web view's own PDF viewer draws the preview's page.
    await screenshotOnceDrawn("document-view", 'iframe[title="Document preview"]');
  });
});

describe("a restart of the program", () => {
  it("keeps the session and the account, and leaves no temporary folder behind", async () => {
    assert.equal(await shell.chooseMenuEntry("Quit"), true);
    assert.equal(await shell.exited, 0);
    assert.deepEqual(readdirSync(userFolders(home.home).tmp), []);
    shell = await startShell(display, home.home);
    await shell.waitInPage(
      `document.querySelector(".sidebar")?.innerText.includes(${JSON.stringify(email)})`,
    );

    await shell.evaluate(`${FORM_HELPERS} button(/^Sign Out$/).click();`);
    await shell.waitInPage(`document.body.innerText.includes("Sign in to Corvane Enterprise")`);
    await shell.evaluate(`${FORM_HELPERS}
      fill("Email", ${JSON.stringify(email)});
      fill("Password", "secret-pass");
      button(/^Sign In$/).click();`);
    await shell.waitInPage(
      `document.querySelector(".sidebar")?.innerText.includes(${JSON.stringify(email)})`,
    );
  });
});

describe("the window under a window manager", () => {
  let managed;
  let managedHome;
  let window;

  before(async () => {
    managed = await startDisplay({ windowManager: true });
    managedHome = makeHome();
    mkdirSync(userFolders(managedHome.home).tmp, { recursive: true });
    window = await startShell(managed, managedHome.home);
  });

  after(async () => {
    await window?.stop();
    managed?.stop();
    await managedHome?.remove();
  });

  const pageSize = () => window.evaluate("return [window.innerWidth, window.innerHeight]");

  it("never makes the page smaller than 1100 × 720, whatever size the user drags it to", async () => {
    const id = (await window.windowId()).split("\n")[0];
    await managed.x("xdotool", "windowsize", "--sync", id, "800", "500");
    // The window manager keeps the window at its minimum; the page settles there (a minimum
    // measured before the frame was known is corrected once the window is dragged).
    const deadline = Date.now() + 15000;
    let size = await pageSize();
    while ((size[0] !== 1100 || size[1] !== 720) && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 150));
      size = await pageSize();
    }
    assert.deepEqual(size, [1100, 720]);
  });

  it("enters full screen with F11 and leaves it with F11 or Esc", async () => {
    const fullScreen = async (wanted) => {
      const deadline = Date.now() + 15000;
      for (;;) {
        const state = await window.windowState();
        if (state.fullScreen === wanted) return state;
        assert.ok(Date.now() < deadline, `full screen stayed ${state.fullScreen}`);
        await new Promise((resolve) => setTimeout(resolve, 150));
      }
    };
    for (const leave of ["F11", "Escape"]) {
      await window.press("F11");
      await fullScreen(true);
      await window.waitInPage("window.innerWidth === 1920 && window.innerHeight === 1080");
      await window.press(leave);
      await fullScreen(false);
    }
    // Outside full screen, Esc is the page's: it closes the page's own dialogs.
    await window.press("Escape");
    assert.equal((await window.windowState()).fullScreen, false);
  });

  it("opens each menu with Alt and its first letter", async () => {
    for (const [keys, menu] of [
      ["alt+f", "File"],
      ["alt+g", "Go"],
      ["alt+v", "View"],
      ["alt+h", "Help"],
    ]) {
      const before = window.events.length;
      await window.press(keys);
      await window.waitForEvent(
        (event) => event.event === "menu-open" && window.events.indexOf(event) >= before,
        `${menu} opened by ${keys}`,
      );
      assert.equal(window.events.findLast((event) => event.event === "menu-open").menu, menu);
      await window.press("Escape");
    }
  });
});

describe("a start that cannot succeed", () => {
  let failing;
  before(async () => {
    failing = await startDisplay();
  });
  after(() => failing?.stop());

  const cases = [
    {
      name: "a damaged database",
      prepare(dataFolder) {
        mkdirSync(join(dataFolder, "backend"), { recursive: true });
        writeFileSync(
          join(dataFolder, "backend", "corvane.db"),
          "this is not a database, ".repeat(100),
        );
      },
      reason: /not a database/,
    },
    {
      name: "a data folder that cannot be made",
      prepare(dataFolder) {
        mkdirSync(join(dataFolder, ".."), { recursive: true });
        writeFileSync(dataFolder, "a file where the folder should be");
      },
      reason: /com\.nandellabs\.corvane/,
    },
  ];
  for (const { name, prepare, reason } of cases) {
    it(`tells the user about ${name} in a message box and exits with an error`, async () => {
      const failingHome = makeHome();
      try {
        const dataFolder = join(userFolders(failingHome.home).data, "com.nandellabs.corvane");
        prepare(dataFolder);
        const shell = launchShell(failing, failingHome.home);
        const failure = await shell.waitForEvent(
          (event) => event.event === "startup-failure",
          "startup failure",
        );
        assert.match(failure.text, reason);
        assert.ok(failure.text.includes(`Its data folder is ${dataFolder}.`), failure.text);
        assert.notEqual(await shell.exited, 0);
      } finally {
        await failingHome.remove();
      }
    });
  }
});

describe("how the web view draws", () => {
  // What the shell's web processes were started with, by variable: the WebKit processes
  // among the program's descendants.
  function webProcessEnvironments(pid) {
    const environments = [];
    for (const member of processTree(pid)) {
      try {
        if (!readFileSync(`/proc/${member}/comm`, "utf8").startsWith("WebKitWebProces")) continue;
        const pairs = readFileSync(`/proc/${member}/environ`, "utf8").split("\0");
        environments.push(new Map(pairs.map((pair) => pair.split(/=(.*)/s).slice(0, 2))));
      } catch {}
    }
    return environments;
  }

  it("draws pages on the processor where OpenGL could only be drawn by it", () => {
    const environments = webProcessEnvironments(shell.pid);
    assert.ok(environments.length > 0, "no web process found under the program");
    // A value the test runs with is the user's own, which the program keeps.
    const expected =
      process.env.WEBKIT_SKIA_ENABLE_CPU_RENDERING ?? (hasRenderNode() ? undefined : "1");
    for (const environment of environments) {
      assert.equal(environment.get("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), expected);
    }
  });

  it("keeps endless motion still where the processor draws the page", async () => {
    // Every frame of a motion that never ends redraws the window, which the processor does
    // slowly: the sign-in page's glows, an empty list's floating icon, a dashboard alert's pulse.
    const seen = await shell.evaluate(`
      const animationOf = (className, pseudo) => {
        const element = document.createElement("div");
        element.className = className;
        document.body.append(element);
        const name = getComputedStyle(element, pseudo).animationName;
        element.remove();
        return name;
      };
      return {
        drawing: document.documentElement.dataset.drawing ?? null,
        glows: animationOf("login-bg", "::before"),
        emptyList: animationOf("empty-state-icon"),
        alert: animationOf("stat-alert"),
      };`);
    assert.deepEqual(
      seen,
      hasRenderNode()
        ? { drawing: null, glows: "gradient-shift", emptyList: "float", alert: "pulse-glow" }
        : { drawing: "processor", glows: "none", emptyList: "none", alert: "none" },
    );
  });

  it("blurs nothing behind a surface where the processor draws the page", async () => {
    // The compositor draws a blur with shaders that, without a graphics card, the processor
    // compiles: the sign-in card's blur held the page back by half a second on a first start.
    const seen = await shell.evaluate(`
      const surface = (className, theme = "light") => {
        document.documentElement.dataset.theme = theme;
        const element = document.createElement("div");
        element.className = className;
        document.body.append(element);
        const style = getComputedStyle(element);
        const found = { blur: style.webkitBackdropFilter ?? style.backdropFilter, ground: style.backgroundColor };
        element.remove();
        return found;
      };
      const theme = document.documentElement.dataset.theme;
      const seen = {
        card: surface("login-card").blur,
        dialog: surface("modal-overlay").blur,
        palette: surface("palette-backdrop").blur,
        notice: surface("toast").blur,
        darkNotice: surface("toast toast-success", "dark").ground,
      };
      if (theme === undefined) delete document.documentElement.dataset.theme;
      else document.documentElement.dataset.theme = theme;
      return seen;`);
    const { darkNotice, ...blurs } = seen;
    assert.deepEqual(
      blurs,
      hasRenderNode()
        ? { card: "blur(20px)", dialog: "blur(8px)", palette: "blur(8px)", notice: "blur(12px)" }
        : { card: "none", dialog: "none", palette: "none", notice: "none" },
    );
    // Unblurred, a notice in the dark theme is tinted over the surface colour, not see-through.
    // WebKit writes a mixed colour as color(srgb r g b), with "/ alpha" when it lets light through.
    const seeThrough = /\/\s*[\d.]+\s*\)$|^rgba\(/.test(darkNotice);
    assert.equal(seeThrough, hasRenderNode(), `the dark notice's ground: ${darkNotice}`);
  });

  it("keeps the user's own choice of how pages are drawn", async () => {
    const ownHome = makeHome();
    const chosen = { ...display, env: { ...display.env, WEBKIT_SKIA_ENABLE_CPU_RENDERING: "0" } };
    const own = await startShell(chosen, ownHome.home);
    try {
      const environments = webProcessEnvironments(own.pid);
      assert.ok(environments.length > 0, "no web process found under the program");
      for (const environment of environments) {
        assert.equal(environment.get("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "0");
      }
    } finally {
      await own.stop();
      await ownHome.remove();
    }
  });
});
