// Starts a throw-away PostgreSQL server from Debian's packages in a temporary folder. It listens
// only on a unix socket in that folder, so it needs no port and meets no other server. PostgreSQL
// refuses to run as root; as root the server runs as the `postgres` user that the package creates.
import { execFileSync } from "node:child_process";
import { chownSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

function binFolder() {
  const root = "/usr/lib/postgresql";
  const versions = existsSync(root)
    ? readdirSync(root)
        .filter((name) => /^\d+$/.test(name) && existsSync(join(root, name, "bin", "initdb")))
        .sort((a, b) => Number(b) - Number(a))
    : [];
  if (versions.length === 0) {
    throw new Error(`No PostgreSQL server under ${root}: install the Debian package postgresql`);
  }
  return join(root, versions[0], "bin");
}

function serverAccount() {
  if (process.getuid() !== 0) return null;
  try {
    const uid = Number(execFileSync("id", ["-u", "postgres"], { encoding: "utf8" }));
    const gid = Number(execFileSync("id", ["-g", "postgres"], { encoding: "utf8" }));
    return { uid, gid };
  } catch {
    throw new Error("Running as root, but there is no postgres user to run the server as");
  }
}

export function startCluster() {
  const bin = binFolder();
  const account = serverAccount();
  const folder = mkdtempSync(join(tmpdir(), "corvane-pg-"));
  if (account) chownSync(folder, account.uid, account.gid);
  const data = join(folder, "data");
  const log = join(folder, "server.log");
  const run = (program, args) => {
    const command = account ? "runuser" : join(bin, program);
    const commandArgs = account ? ["-u", "postgres", "--", join(bin, program), ...args] : args;
    execFileSync(command, commandArgs, { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
  };
  const stop = () => {
    try {
      run("pg_ctl", ["-D", data, "-m", "fast", "-w", "stop"]);
    } catch {
      // The server was not running: there is only the folder left to remove.
    }
    rmSync(folder, { recursive: true, force: true });
  };
  try {
    run("initdb", [
      "-D",
      data,
      "-U",
      "postgres",
      "-A",
      "trust",
      "-E",
      "UTF8",
      "--no-locale",
      "--no-sync",
    ]);
    const options = [
      `-k ${folder}`,
      "-c listen_addresses=''",
      // A test database is thrown away: durability only costs time here.
      "-c fsync=off",
      "-c synchronous_commit=off",
      "-c full_page_writes=off",
    ].join(" ");
    run("pg_ctl", ["-D", data, "-l", log, "-o", options, "-w", "-t", "60", "start"]);
  } catch (error) {
    const details = [error.stderr?.toString(), existsSync(log) ? readFileSync(log, "utf8") : ""];
    stop();
    throw new Error(`PostgreSQL did not start: ${error.message}\n${details.join("\n")}`);
  }
  return { socketFolder: folder, bin, stop };
}
