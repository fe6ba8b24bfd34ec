// Starts a live corvane-server for the tests that need one: the contract tests and the browser
// tests. Builds nothing: the binary must exist (CORVANE_SERVER names another one).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const serverBinary =
  process.env.CORVANE_SERVER ??
  fileURLToPath(new URL("../../build/server/corvane-server", import.meta.url));

const readyLine = /^Corvane server ready at (http:\/\/127\.0\.0\.1:(\d+)) \(anon key: (\S+)\)$/;
// A busy machine may take long to start a process; a server that never gets ready still fails.
const startTimeoutMs = 30_000;
const stopTimeoutMs = 5_000;

const running = new Set();
process.on("exit", () => {
  for (const child of running) child.kill("SIGKILL");
});

export function makeDataDir() {
  return mkdtempSync(join(tmpdir(), "corvane-server-"));
}

/**
 * Starts the server on a free port; resolves once it prints its ready line. Pass `dataDir` to
 * reuse a folder (restarts); otherwise a fresh one is made and removed by stop(). With
 * `inheritStderr`, the server's diagnostics go straight to the test's output.
 */
export async function launchServer({ dataDir, extraArgs = [], inheritStderr = false } = {}) {
  const ownsDataDir = !dataDir;
  const dir = dataDir ?? makeDataDir();
  const child = spawn(
    serverBinary,
    ["--host", "127.0.0.1", "--port", "0", "--data-dir", dir, ...extraArgs],
    { stdio: ["ignore", "pipe", inheritStderr ? "inherit" : "pipe"] },
  );
  running.add(child);
  const stdoutLines = [];
  let stderr = "";
  child.stderr?.on("data", (chunk) => {
    stderr += chunk;
  });
  const exited = new Promise((resolve) => {
    child.on("exit", (code, signal) => {
      running.delete(child);
      resolve({ code, signal });
    });
  });

  const readyOrFailed = new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`server not ready after ${startTimeoutMs} ms\n${stderr}`)),
      startTimeoutMs,
    );
    child.on("error", (err) => {
      clearTimeout(timer);
      reject(err);
    });
    exited.then(({ code, signal }) => {
      clearTimeout(timer);
      reject(new Error(`server exited before ready (code ${code}, signal ${signal})\n${stderr}`));
    });
    createInterface({ input: child.stdout }).on("line", (line) => {
      stdoutLines.push(line);
      if (stdoutLines.length > 1) return;
      clearTimeout(timer);
      const match = readyLine.exec(line);
      if (match) resolve({ url: match[1], port: Number(match[2]), anonKey: match[3] });
      else reject(new Error(`unexpected first line on stdout: ${line}`));
    });
  });
  let ready;
  try {
    ready = await readyOrFailed;
  } catch (err) {
    child.kill("SIGKILL");
    if (ownsDataDir) rmSync(dir, { recursive: true, force: true });
    throw err;
  }

  return {
    ...ready,
    pid: child.pid,
    dataDir: dir,
    stdoutLines,
    get stderr() {
      return stderr;
    },
    exited,

    // Stops the server and waits for it; a server that died on its own or ignores the signal
    // is an error of the test run.
    async stop(signal = "SIGTERM") {
      if (child.exitCode !== null || child.signalCode !== null) {
        if (ownsDataDir) rmSync(dir, { recursive: true, force: true });
        throw new Error(
          `server had died on its own (code ${child.exitCode}, signal ${child.signalCode})\n${stderr}`,
        );
      }
      child.kill(signal);
      let timer;
      const result = await Promise.race([
        exited,
        new Promise((resolve) => {
          timer = setTimeout(() => resolve(null), stopTimeoutMs);
        }),
      ]);
      clearTimeout(timer);
      if (!result) {
        child.kill("SIGKILL");
        await exited;
        throw new Error(`server ignored ${signal} for ${stopTimeoutMs} ms`);
      }
      if (ownsDataDir) rmSync(dir, { recursive: true, force: true });
      return result;
    },
  };
}
