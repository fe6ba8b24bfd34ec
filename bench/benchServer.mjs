import { spawn } from "node:child_process";
import path from "node:path";

const root = path.resolve(import.meta.dirname, "..");

/** Starts corvane-server on a free port over `dataDir`; answers with its process, port and key. */
export function startServer(dataDir) {
  const child = spawn(
    process.env.CORVANE_SERVER ?? path.join(root, "build/server/corvane-server"),
    ["--port", "0", "--data-dir", dataDir],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  return new Promise((resolve, reject) => {
    let output = "";
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const match = output.match(/ready at http:\/\/127\.0\.0\.1:(\d+) \(anon key: ([^)]+)\)/);
      if (match) resolve({ child, port: Number(match[1]), anonKey: match[2] });
    });
    child.on("exit", (code) => reject(new Error(`corvane-server exited with ${code}`)));
  });
}
