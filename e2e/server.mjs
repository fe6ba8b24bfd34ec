import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchServer } from "../server/contract/launchServer.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");

/**
 * Starts corvane-server on a free port with a fresh data folder, serving the built app
 * (CORVANE_SERVER and CORVANE_WEB_ROOT name another binary or build), with `args` added.
 */
export function startServer(args = []) {
  return launchServer({
    extraArgs: ["--web-root", process.env.CORVANE_WEB_ROOT ?? join(root, "web/dist"), ...args],
    inheritStderr: true,
  });
}
