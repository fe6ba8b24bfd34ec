// Start-up of the desktop program: time from process start to the sign-in page drawn, and the
// memory of the program with its web processes once started; beside the same figures for a bare
// wxWebView window showing one static page, the floor. Runs under its own Xvfb.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { createInterface } from "node:readline";
import { hasRenderNode, makeHome, processTree, startDisplay, startShell } from "../e2e/desktop.mjs";
import { launchServer } from "../server/contract/launchServer.mjs";

const root = path.resolve(import.meta.dirname, "..");
const RUNS = 7;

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

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const settle = () => new Promise((resolve) => setTimeout(resolve, 1500));

// Where the start went, in ms from the program's start: the page's first request (the toolkit,
// the backend and the web process are up), its scripts served from the stored files and run
// (DOMContentLoaded waits for module scripts), and the sign-in page on screen. Resource timing
// lists nothing of the program's own scheme, so serving and running are one figure.
// The sign-in page marks when it first showed; polling for it would add up to a polling
// interval to every figure.
const PAGE_MILESTONES = `
  const navigation = performance.getEntriesByType("navigation")[0];
  const shown = performance.getEntriesByName("sign-in page shown")[0];
  return {
    origin: performance.timeOrigin,
    scriptRun: navigation.domContentLoadedEventEnd,
    signIn: shown ? shown.startTime : performance.now(),
  };`;

// One start of the program: its time to the sign-in page, its phases, and its memory and
// threads once settled.
async function startShellOnce(display) {
  const home = makeHome();
  const started = performance.now();
  const shell = await startShell(display, home.home);
  await shell.waitInPage("document.querySelector('input[type=password]') !== null", 30000);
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
  await shell.stop();
  await home.remove();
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

async function startBareOnce(display, drawing = {}) {
  const home = makeHome();
  const started = performance.now();
  const bare = process.env.CORVANE_BARE_WEBVIEW ?? path.join(root, "build/bench/bare-webview");
  const child = spawn(bare, [], {
    env: {
      ...display.env,
      HOME: home.home,
      XDG_DATA_HOME: path.join(home.home, "data"),
      NO_AT_BRIDGE: "1",
      ...drawing,
    },
    stdio: ["ignore", "pipe", "ignore"],
  });
  await new Promise((resolve) => createInterface({ input: child.stdout }).once("line", resolve));
  const time = performance.now() - started;
  await settle();
  const memory = treeMemoryMiB(child.pid);
  child.kill("SIGTERM");
  await new Promise((resolve) => child.once("exit", resolve));
  await home.remove();
  return { time, memory };
}

// Where OpenGL is drawn by the processor, corvane has WebKit draw its pages on the processor
// too; the bare window, which keeps WebKit's default, is then also measured drawing that way.
const PROCESSOR_DRAWING = { WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1" };

// The program's and the bare window's starts take turns, so that a change in the machine's
// load during the run weighs on both figures alike.
async function measureStarts(display) {
  const shellRuns = [];
  const bareRuns = [];
  const bareOnProcessorRuns = [];
  for (let run = 0; run < RUNS; run++) {
    shellRuns.push(await startShellOnce(display));
    bareRuns.push(await startBareOnce(display));
    if (!hasRenderNode()) bareOnProcessorRuns.push(await startBareOnce(display, PROCESSOR_DRAWING));
  }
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

const display = await startDisplay();
try {
  const { shell, bare, bareOnProcessor } = await measureStarts(display);
  const backendStart = await measureBackendStart();
  console.log(
    `Desktop start-up, median of ${RUNS} runs (memory: proportional set size of the process tree)`,
  );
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
    `  corvane-server's start over a fresh data folder:     ${backendStart.toFixed(0)} ms`,
  );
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
} finally {
  display.stop();
}
