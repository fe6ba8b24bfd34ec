// Runs the schema's tests: starts PostgreSQL, prepares a template database with the hosted
// platform's stand-in and every migration, runs the *.test.mjs files against copies of it, and
// stops the server. The exit code is the test runner's. Test files named as arguments run alone.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { startCluster } from "./cluster.mjs";
import { TEMPLATE_DATABASE } from "./database.mjs";
import { createMigratedDatabase } from "./migrated.mjs";

const here = dirname(fileURLToPath(import.meta.url));

const cluster = startCluster();
const stopOnSignal = () => {
  cluster.stop();
  process.exit(130);
};
process.on("SIGINT", stopOnSignal);
process.on("SIGTERM", stopOnSignal);

let status = 1;
try {
  for (const file of createMigratedDatabase(cluster, TEMPLATE_DATABASE)) {
    console.log(`Applied ${file}`);
  }
  const named = process.argv.slice(2);
  const tests =
    named.length > 0
      ? named
      : readdirSync(here)
          .filter((name) => name.endsWith(".test.mjs"))
          .sort();
  const result = spawnSync(
    process.execPath,
    ["--test", "--test-concurrency=1", "--test-reporter=spec", ...tests],
    {
      cwd: here,
      stdio: "inherit",
      env: { ...process.env, CORVANE_PG_SOCKET: cluster.socketFolder },
    },
  );
  status = result.status ?? 1;
} catch (error) {
  console.error(error.message);
} finally {
  cluster.stop();
}
process.exit(status);
