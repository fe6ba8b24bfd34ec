import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { promisify } from "node:util";
import {
  colourSpread,
  makeHome,
  programEnvironment,
  startDisplay,
  startShell,
  userFolders,
} from "./desktop.mjs";

// The program as a user gets it from the package: the release build unpacked into a scratch
// root by `./build.sh package`. It has no diagnostics channel, so it is judged by its window,
// against the sign-in page as the test build draws it from the same page build.
const packageRoot =
  process.env.CORVANE_PACKAGE_ROOT ?? join(import.meta.dirname, "../build-package/root");
const installed = join(packageRoot, "usr/bin/corvane");
const shots = process.env.CORVANE_SCREENSHOTS ?? join(tmpdir(), "corvane-desktop-screenshots");

const run = promisify(execFile);
let display;

async function capture(id, name) {
  const file = join(shots, `${name}.png`);
  await display.x("import", "-window", id, file);
  return file;
}

// The share of pixels of two captures that differ by more than a trace of anti-aliasing
// (compare writes its count to standard error, and exits 1 when any differ).
async function differingShare(first, second) {
  const counted = await run("compare", ["-metric", "AE", "-fuzz", "8%", first, second, "null:"], {
    env: display.env,
    encoding: "utf8",
  }).catch((failure) => failure);
  const [width, height] = (await display.x("identify", "-format", "%w %h", first))
    .split(" ")
    .map(Number);
  return Number.parseFloat(counted.stderr) / (width * height);
}

// The page's own area, below the menu bar: blank until the web view has painted it.
const PAGE_AREA = ["-gravity", "SouthWest", "-crop", "1440x900+0+0"];

/** Starts a program on the display as its user would, with a fresh home; `stop()` ends both. */
function startProgram(binary) {
  const home = makeHome();
  mkdirSync(userFolders(home.home).tmp, { recursive: true });
  const child = spawn(binary, [], {
    env: programEnvironment(display, home.home),
    stdio: ["ignore", "ignore", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => {
    stderr += chunk;
  });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  return {
    pid: child.pid,
    errors: () => stderr,
    async window() {
      const found = await display.findWindows(
        "--onlyvisible",
        "--pid",
        String(child.pid),
        "--name",
        "^Corvane Enterprise$",
      );
      return found.split("\n")[0];
    },
    async stop() {
      if (child.exitCode === null) child.kill("SIGTERM");
      await exited;
      await home.remove();
    },
  };
}

describe("the program installed from the package", {
  skip:
    !existsSync(installed) && `no unpacked package at ${packageRoot}; ./build.sh package makes it`,
}, () => {
  let signIn;
  before(async () => {
    display = await startDisplay();
    mkdirSync(shots, { recursive: true });
    const home = makeHome();
    mkdirSync(userFolders(home.home).tmp, { recursive: true });
    const shell = await startShell(display, home.home);
    try {
      await shell.waitInPage(`document.body.innerText.includes("Sign in to Corvane Enterprise")`);
      await shell.evaluate("await document.fonts.ready;");
      const id = (await shell.windowId()).split("\n")[0];
      const deadline = Date.now() + 60000;
      for (;;) {
        signIn = await capture(id, "sign-in-test-build");
        const spread = await colourSpread(display, signIn, PAGE_AREA);
        if (spread > 0.05) break;
        assert.ok(Date.now() < deadline, `the test build never painted its page (${spread})`);
        await new Promise((resolve) => setTimeout(resolve, 500));
      }
    } finally {
      await shell.stop();
      await home.remove();
    }
  });
  after(() => display?.stop());

  it("opens its window with its class and icon and draws the sign-in page", async () => {
    const program = startProgram(installed);
    try {
      const id = await program.window();
      // What task bars group it by and show for it, which the toolkit sets as the window is
      // realised: the class its .desktop entry names, and its icon.
      const identified = Date.now() + 30000;
      for (;;) {
        const identity = await display.x("xprop", "-id", id, "WM_CLASS", "_NET_WM_ICON");
        const named = /WM_CLASS\(STRING\) = "com\.nandellabs\.corvane"/.test(identity);
        if (named && /_NET_WM_ICON\(CARDINAL\) =\s+Icon \(16 x 16\)/.test(identity)) break;
        assert.ok(
          Date.now() < identified,
          `the window never showed its class and icon: ${identity}`,
        );
        await new Promise((resolve) => setTimeout(resolve, 250));
      }

      const deadline = Date.now() + 60000;
      for (;;) {
        const drawn = await capture(id, "sign-in-installed");
        const share = await differingShare(drawn, signIn);
        if (share < 0.005) break;
        assert.ok(
          Date.now() < deadline,
          `${drawn} still differs from the sign-in page in ${signIn} in ${(share * 100).toFixed(1)}% of its pixels; the program said: ${program.errors()}`,
        );
        await new Promise((resolve) => setTimeout(resolve, 500));
      }
    } finally {
      await program.stop();
    }
  });
});
