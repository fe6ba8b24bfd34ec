// Start-up of the desktop program: time from process start to the sign-in page on screen, and the
// memory of the program with its web processes once started; beside the same figures for a bare
// wxWebView window showing one static page, the floor. Runs under its own Xvfb.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import {
  hasRenderNode,
  makeHome,
  processTree,
  programEnvironment,
  startDisplay,
  startShell,
} from "../e2e/desktop.mjs";
import { launchServer } from "../server/contract/launchServer.mjs";

const root = path.resolve(import.meta.dirname, "..");
// Single starts here vary by a tenth and fall in two groups; eleven make the median steady.
const RUNS = 11;

// Proportional set size of a process and all its descendants, in MiB: shared pages are
// counted once across the tree.
function treeMemoryMiB(pid) {
  let kib = 0;
  for (const member of processTree(pid)) {
    try {
      const rollup = readFileSync(`/proc/${member}/smaps_rollup`, "utf8");
      kib += Number(rollup.match(/^Pss:\s+(\d+)/m)?.[1] ?? 0);
    } catch {}
  }
  return kib / 1024;
}

// Threads of the program's own process (its web processes are counted in the memory only).
function threadCount(pid) {
  return Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/^Threads:\s+(\d+)/m)?.[1]);
}

// Waits until every process of a stopped program's tree has ended (a zombie counts as ended):
// the web processes outlive the program by a moment, and the next start measured would share
// the cores with their ending.
async function allEnded(tree) {
  const running = (pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      return stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3) !== "Z";
    } catch {
      return false;
    }
  };
  const deadline = Date.now() + 10_000;
  while (tree.some(running) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const settle = () => new Promise((resolve) => setTimeout(resolve, 1500));

// Where the start went, in ms from the program's start: the page's first request (the toolkit,
// the backend and the web process are up), its scripts served from the stored files and run
// (DOMContentLoaded waits for module scripts), and the sign-in page on screen. Resource timing
// lists nothing of the program's own scheme, so serving and running are one figure.
// The sign-in page marks the task after the frame that follows its first (by then the first is on
// screen), and the bare window's page reports the same moment by its own clock: polling for either
// would add up to a polling interval.
const PAGE_MILESTONES = `
  const navigation = performance.getEntriesByType("navigation")[0];
  const shown = performance.getEntriesByName("sign-in page shown")[0];
  return {
    origin: performance.timeOrigin,
    scriptRun: navigation.domContentLoadedEventEnd,
    signIn: shown.startTime,
  };`;

// One start of the program: its time to the sign-in page, its phases, and its memory and
// threads once settled.
async function startShellOnce(display, home) {
  const started = performance.now();
  const shell = await startShell(display, home);
  await shell.waitInPage("performance.getEntriesByName('sign-in page shown').length > 0", 30000);
  const page = await shell.evaluate(PAGE_MILESTONES);
  const navigation = page.origin - (performance.timeOrigin + started);
  const phases = {
    navigation,
    scriptRun: navigation + page.scriptRun,
    signIn: navigation + page.signIn,
  };
  await settle();
  const run = {
    time: phases.signIn,
    phases,
    memory: treeMemoryMiB(shell.pid),
    threads: threadCount(shell.pid),
  };
  const tree = processTree(shell.pid);
  await shell.stop();
  await allEnded(tree);
  return run;
}

// The local backend's own start over a fresh data folder (creating and migrating its
// database), as the program does it in-process on a first start.
async function measureBackendStart() {
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const started = performance.now();
    const server = await launchServer({ inheritStderr: true });
    times.push(performance.now() - started);
    await server.stop();
  }
  return median(times);
}

async function startBareOnce(display, home, drawing = {}) {
  const started = performance.now();
  const bare = process.env.CORVANE_BARE_WEBVIEW ?? path.join(root, "build/bench/bare-webview");
  // The same user folders as the program's: Mesa keeps its compiled shaders in the cache folder
  // and, where none is named, in the home folder of the account, not $HOME, so a bare window
  // given only HOME found the shaders of every earlier run on its "first" start.
  const child = spawn(bare, [], {
    env: { ...programEnvironment(display, home), ...drawing },
    stdio: ["ignore", "pipe", "ignore"],
  });
  const line = await new Promise((resolve) =>
    createInterface({ input: child.stdout }).once("line", resolve),
  );
  const time = Number(line.split(" ")[1]) - (performance.timeOrigin + started);
  await settle();
  const memory = treeMemoryMiB(child.pid);
  const tree = processTree(child.pid);
  child.kill("SIGTERM");
  await new Promise((resolve) => child.once("exit", resolve));
  await allEnded(tree);
  return { time, memory };
}

// Where OpenGL is drawn by the processor, corvane has WebKit draw its pages on the processor
// too; the bare window, which keeps WebKit's default, is then also measured drawing that way.
const PROCESSOR_DRAWING = { WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1" };

// Each start runs in a user folder of its own: a new one each time for a first start, or for
// later starts the same one throughout, after one start that is not counted. A later start finds
// what the first left behind, such as the program's data folder and the caches in which Mesa
// keeps the shaders it compiled (without a graphics card, compiling them held back the first
// frame by about 200 ms). Nobody is signed in, so both kinds of start end at the sign-in page.
async function inFolder(later, folders, name, start) {
  if (!later) {
    const home = makeHome();
    try {
      return await start(home.home);
    } finally {
      await home.remove();
    }
  }
  if (!folders.has(name)) {
    folders.set(name, makeHome());
    await start(folders.get(name).home);
  }
  return start(folders.get(name).home);
}

// The program's and the bare window's starts take turns, so that a change in the machine's
// load during the run weighs on both figures alike.
async function measureStarts(display, later) {
  const folders = new Map();
  const shellRuns = [];
  const bareRuns = [];
  const bareOnProcessorRuns = [];
  for (let run = 0; run < RUNS; run++) {
    shellRuns.push(
      await inFolder(later, folders, "shell", (home) => startShellOnce(display, home)),
    );
    bareRuns.push(await inFolder(later, folders, "bare", (home) => startBareOnce(display, home)));
    if (!hasRenderNode())
      bareOnProcessorRuns.push(
        await inFolder(later, folders, "bareOnProcessor", (home) =>
          startBareOnce(display, home, PROCESSOR_DRAWING),
        ),
      );
  }
  for (const home of folders.values()) await home.remove();
  const of = (runs, figure) => median(runs.map(figure));
  return {
    shell: {
      time: of(shellRuns, (run) => run.time),
      memory: of(shellRuns, (run) => run.memory),
      threads: of(shellRuns, (run) => run.threads),
      phases: Object.fromEntries(
        Object.keys(shellRuns[0].phases).map((name) => [
          name,
          of(shellRuns, (run) => run.phases[name]),
        ]),
      ),
    },
    bare: { time: of(bareRuns, (run) => run.time), memory: of(bareRuns, (run) => run.memory) },
    bareOnProcessor: bareOnProcessorRuns.length
      ? {
          time: of(bareOnProcessorRuns, (run) => run.time),
          memory: of(bareOnProcessorRuns, (run) => run.memory),
        }
      : null,
  };
}

function report(title, { shell, bare, bareOnProcessor }) {
  console.log(title);
  console.log(
    `  corvane, to the sign-in page:  ${shell.time.toFixed(0)} ms, ${shell.memory.toFixed(0)} MiB`,
  );
  console.log(
    `  bare wxWebView, static page:    ${bare.time.toFixed(0)} ms, ${bare.memory.toFixed(0)} MiB`,
  );
  console.log(`  threads of the corvane process:  ${shell.threads}`);
  const at = (name) => `${shell.phases[name].toFixed(0)} ms`;
  console.log("  corvane's start, from the process's start:");
  console.log(`    page requested (toolkit, backend, web process up):  ${at("navigation")}`);
  console.log(`    scripts served from the stored files and run:       ${at("scriptRun")}`);
  console.log(`    sign-in page seen:                                  ${at("signIn")}`);
  console.log(
    `  ratio:                          ${(shell.time / bare.time).toFixed(2)}x time, ${(shell.memory / bare.memory).toFixed(2)}x memory`,
  );
  if (bareOnProcessor) {
    console.log(
      "  OpenGL is drawn by the processor here, so corvane draws its pages on the processor:",
    );
    console.log(
      `    bare wxWebView drawing so too: ${bareOnProcessor.time.toFixed(0)} ms, ${bareOnProcessor.memory.toFixed(0)} MiB (ratio ${(shell.time / bareOnProcessor.time).toFixed(2)}x time, ${(shell.memory / bareOnProcessor.memory).toFixed(2)}x memory)`,
    );
  }
}

const display = await startDisplay();
try {
  const first = await measureStarts(display, false);
  const later = await measureStarts(display, true);
  const backendStart = await measureBackendStart();
  const of = `median of ${RUNS} runs (memory: proportional set size of the process tree)`;
  report(`Desktop start-up, first start (a new user folder each time), ${of}`, first);
  report(`Desktop start-up, later starts (the same user folder, signed out), ${of}`, later);
  console.log(`corvane-server's start over a fresh data folder:     ${backendStart.toFixed(0)} ms`);
} finally {
  display.stop();
}
