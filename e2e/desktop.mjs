import { execFile, spawn } from "node:child_process";
import {
  accessSync,
  constants,
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const run = promisify(execFile);

/**
 * A virtual X display of its own (Xvfb picks a free number), with a window manager (openbox)
 * when asked; `stop()` ends both.
 */
export async function startDisplay({ windowManager = false } = {}) {
  const child = spawn(
    "Xvfb",
    ["-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
    {
      stdio: ["ignore", "pipe", "ignore"],
    },
  );
  const number = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("Xvfb did not start")), 10000);
    child.once("error", reject);
    createInterface({ input: child.stdout }).once("line", (line) => {
      clearTimeout(timer);
      resolve(line.trim());
    });
  });
  const env = { ...process.env, DISPLAY: `:${number}` };
  const x = async (command, ...args) =>
    (await run(command, args, { env, encoding: "utf8" })).stdout;
  let manager = null;
  if (windowManager) {
    manager = spawn("openbox", ["--sm-disable"], { env, stdio: "ignore" });
    // The manager is running once it has announced itself on the root window.
    const deadline = Date.now() + 15000;
    while (!/window id #/.test(await x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))) {
      if (Date.now() > deadline) throw new Error("openbox did not start");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  return {
    env,
    /** Runs an X client (xdotool, xprop, import) on this display; resolves with its output. */
    x,
    /**
     * The windows `xdotool search` finds for `criteria`, waiting up to a minute for one. A window
     * that the toolkit closes while the search walks the tree makes xdotool fail with BadWindow;
     * the search is then made again.
     */
    async findWindows(...criteria) {
      const deadline = Date.now() + 60000;
      for (;;) {
        try {
          return (await x("timeout", "60", "xdotool", "search", "--sync", ...criteria)).trim();
        } catch (error) {
          if (!/BadWindow/.test(String(error.stderr)) || Date.now() > deadline) throw error;
        }
      }
    },
    stop() {
      manager?.kill("SIGTERM");
      child.kill("SIGTERM");
    },
  };
}

/** How far the pixels of a capture, or of one area of it, are from one colour (0 is blank). */
export async function colourSpread(display, file, area = []) {
  const spread = await display.x(
    "/usr/bin/convert",
    file,
    ...area,
    "-format",
    "%[fx:standard_deviation]",
    "info:",
  );
  return Number(spread);
}

/** A fresh per-user home for the program's data, web view profile and temporary files. */
export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), "corvane-desktop-"));
  return {
    home,
    async remove() {
      // The web view's helper processes may still be writing their caches as they exit: each
      // try removes what they wrote since the last.
      const deadline = Date.now() + 30000;
      for (;;) {
        try {
          rmSync(home, { recursive: true, force: true });
          return;
        } catch (error) {
          if (error.code !== "ENOTEMPTY" || Date.now() > deadline) throw error;
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
      }
    },
  };
}

/** The per-user folders of the program under `home`, as `startShell` sets them. */
export function userFolders(home) {
  return { data: join(home, "data"), cache: join(home, "cache"), tmp: join(home, "tmp") };
}

/** What the program sees of its user when started on `display` with its data under `home`. */
export function programEnvironment(display, home) {
  return {
    ...display.env,
    HOME: home,
    XDG_DATA_HOME: userFolders(home).data,
    XDG_CONFIG_HOME: join(home, "config"),
    XDG_CACHE_HOME: userFolders(home).cache,
    TMPDIR: userFolders(home).tmp,
    NO_AT_BRIDGE: "1",
  };
}

/**
 * Starts the test build of the desktop program on `display`, with its data under `home`, and
 * waits for its page. Talks to it over its diagnostics channel: `command()` sends one command
 * and resolves with its answer, `events` collects what the shell did natively.
 */
export async function startShell(display, home) {
  const shell = launchShell(display, home);
  await shell.waitForEvent((event) => event.event === "loaded", "page load");
  await shell.waitInPage("document.querySelector('#root')?.childElementCount > 0");
  return shell;
}

/** Starts the test build as `startShell` does, without waiting for anything. */
export function launchShell(display, home) {
  const binary = process.env.CORVANE_TEST_SHELL ?? join(root, "build/shell/corvane-test-shell");
  const child = spawn(binary, [], {
    env: programEnvironment(display, home),
    stdio: ["pipe", "pipe", "pipe"],
  });
  const events = [];
  const waiting = new Map();
  const eventWaiters = [];
  let nextId = 1;
  let stderr = "";
  child.stderr.on("data", (chunk) => {
    stderr += chunk;
  });
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  createInterface({ input: child.stdout }).on("line", (line) => {
    let message;
    try {
      message = JSON.parse(line);
    } catch {
      return;
    }
    if (message.event) {
      events.push(message);
      for (const waiter of [...eventWaiters]) {
        if (waiter.matches(message)) {
          eventWaiters.splice(eventWaiters.indexOf(waiter), 1);
          waiter.resolve(message);
        }
      }
    } else if (waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if ("error" in message) reject(new Error(message.error));
      else resolve(message.value);
    }
  });

  function waitForEvent(matches, what = "an event", timeout = 20000) {
    const seen = events.find(matches);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`no ${what} from the shell; its errors: ${stderr}`)),
        timeout,
      );
      eventWaiters.push({
        matches,
        resolve: (message) => {
          clearTimeout(timer);
          resolve(message);
        },
      });
    });
  }

  function command(body, timeout = 20000) {
    const id = nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`no answer to ${JSON.stringify(body)}`)),
        timeout,
      );
      waiting.set(id, {
        resolve: (value) => {
          clearTimeout(timer);
          resolve(value);
        },
        reject: (error) => {
          clearTimeout(timer);
          reject(error);
        },
      });
      child.stdin.write(`${JSON.stringify({ id, ...body })}\n`);
    });
  }

  const shell = {
    pid: child.pid,
    events,
    exited,
    waitForEvent,
    /** Runs the body of an async function in the page; resolves with what it returns. */
    evaluate: (script) => command({ eval: script }),
    /** Evaluates `condition` in the page until it is truthy; resolves with its value. */
    async waitInPage(condition, timeout = 15000) {
      const deadline = Date.now() + timeout;
      for (;;) {
        const value = await command({ eval: `return (${condition});` });
        if (value) return value;
        if (Date.now() > deadline) {
          const seen = await command({
            eval: `return location.href + " showing: " + document.body.innerText.slice(0, 400);`,
          });
          throw new Error(`the page never showed ${condition}; it was at ${seen}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 150));
      }
    },
    answerDialogs: (...answers) => child.stdin.write(`${JSON.stringify({ answers })}\n`),
    chooseMenuEntry: (entry) => command({ menu: entry }),
    windowState: () => command({ window: true }),
    resize: (width, height) => command({ resize: [width, height] }),
    async windowId() {
      return display.findWindows("--name", "^Corvane Enterprise$");
    },
    /** Presses keys on the real keyboard of the display, with the window focused. */
    async press(keys) {
      const id = (await shell.windowId()).split("\n")[0];
      await display.x("xdotool", "windowfocus", "--sync", id);
      await display.x("xdotool", "key", "--clearmodifiers", keys);
    },
    async stop() {
      if (child.exitCode === null) {
        child.stdin.end();
        const timer = setTimeout(() => child.kill("SIGKILL"), 10000);
        await exited;
        clearTimeout(timer);
      }
    },
  };
  return shell;
}

/** A process and all its descendants (the program's web processes among them), by pid. */
export function processTree(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch {}
  }
  const tree = [];
  const pending = [pid];
  while (pending.length > 0) {
    const current = pending.pop();
    tree.push(current);
    pending.push(...(children.get(current) ?? []));
  }
  return tree;
}

/** Whether this machine has a graphics card that the user may draw with, as Mesa finds one. */
export function hasRenderNode() {
  if (!existsSync("/dev/dri")) return false;
  return readdirSync("/dev/dri").some((name) => {
    if (!name.startsWith("renderD")) return false;
    try {
      accessSync(join("/dev/dri", name), constants.R_OK | constants.W_OK);
      return true;
    } catch {
      return false;
    }
  });
}
