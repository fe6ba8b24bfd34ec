// A database as a new hosted project has it once set up: the platform's stand-in, then every
// migration in the order of their names, each in a transaction of its own.
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const migrations = join(here, "..", "migrations");

/** Creates `database` on the cluster and migrates it; returns the migration files applied. */
export function createMigratedDatabase(cluster, database) {
  const psql = (args) =>
    execFileSync(
      join(cluster.bin, "psql"),
      ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", cluster.socketFolder, "-U", "postgres", ...args],
      { stdio: ["ignore", "inherit", "inherit"] },
    );
  psql(["-d", "postgres", "-c", `create database ${database}`]);
  psql(["-d", database, "--single-transaction", "-f", join(here, "platform-stand-in.sql")]);
  const files = readdirSync(migrations)
    .filter((name) => name.endsWith(".sql"))
    .sort();
  for (const file of files) {
    psql(["-d", database, "--single-transaction", "-f", join(migrations, file)]);
  }
  return files;
}
