import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const READY = /Corvane server ready at (\S+) \(anon key: ([^)]+)\)/;

/**
 * Starts corvane-server on a free port with a fresh data folder, serving the built app
 * (CORVANE_SERVER and CORVANE_WEB_ROOT name another binary or build).
 */
export async function startServer() {
  const dataDir = mkdtempSync(join(tmpdir(), "corvane-e2e-"));
  const binary = process.env.CORVANE_SERVER ?? join(root, "build/server/corvane-server");
  const child = spawn(
    binary,
    [
      "--host",
      "127.0.0.1",
      "--port",
      "0",
      "--data-dir",
      dataDir,
      "--web-root",
      process.env.CORVANE_WEB_ROOT ?? join(root, "web/dist"),
    ],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  const ready = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("corvane-server did not get ready")), 20000);
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`corvane-server exited with ${code}`)));
    createInterface({ input: child.stdout }).on("line", (line) => {
      const match = READY.exec(line);
      if (match) {
        clearTimeout(timer);
        resolve({ url: match[1], anonKey: match[2] });
      }
    });
  });
  return {
    ...ready,
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once("exit", resolve));
        child.kill("SIGTERM");
        await exited;
      }
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
