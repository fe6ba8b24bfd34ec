// Starts a live corvane-server on a temporary data dir and hands out real
// supabase-js clients for it. Builds nothing: the binary must exist.
import { spawn } from "node:child_process";
import { createHmac, randomUUID } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { createClient } from "@supabase/supabase-js";

export const serverBinary =
  process.env.CORVANE_SERVER ??
  fileURLToPath(new URL("../../build/server/corvane-server", import.meta.url));

const readyLine = /^Corvane server ready at (http:\/\/127\.0\.0\.1:(\d+)) \(anon key: (\S+)\)$/;
const startTimeoutMs = 10_000;
const stopTimeoutMs = 5_000;

const running = new Set();
process.on("exit", () => {
  for (const child of running) child.kill("SIGKILL");
});

export function makeDataDir() {
  return mkdtempSync(join(tmpdir(), "corvane-contract-"));
}

// Starts the server; resolves once the ready line is printed. Pass `dataDir`
// to reuse a folder (restarts); otherwise a fresh one is made and removed by stop().
export async function startServer({ dataDir, extraArgs = [] } = {}) {
  const ownsDataDir = !dataDir;
  const dir = dataDir ?? makeDataDir();
  const child = spawn(
    serverBinary,
    ["--host", "127.0.0.1", "--port", "0", "--data-dir", dir, ...extraArgs],
    { stdio: ["ignore", "pipe", "pipe"] },
  );
  running.add(child);
  const stdoutLines = [];
  let stderr = "";
  child.stderr.on("data", (chunk) => {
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

  const server = {
    ...ready,
    dataDir: dir,
    stdoutLines,
    get stderr() {
      return stderr;
    },
    exited,

    client(options = {}) {
      return createClient(ready.url, ready.anonKey, {
        ...options,
        auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
      });
    },

    // A client signed in as a fresh anonymous user.
    async anonymousUser() {
      const client = server.client();
      const { data, error } = await client.auth.signInAnonymously();
      if (error) throw error;
      return { client, user: data.user, session: data.session };
    },

    // A client signed in as a fresh user with an email and password, set up
    // the way the application does it (anonymous sign-in, then updateUser).
    async emailUser(password = "secret-pass") {
      const email = uniqueEmail();
      const { client, user } = await server.anonymousUser();
      const { error } = await client.auth.updateUser({ email, password });
      if (error) throw error;
      return { client, user, email, password };
    },

    // A signed-in user who also owns an organisation.
    async orgUser(name = "Org") {
      const member = await server.anonymousUser();
      const { data, error } = await member.client.rpc("ensure_organisation", { p_name: name });
      if (error) throw new Error(`ensure_organisation: ${error.message}`);
      return { ...member, orgId: data };
    },

    // Raw HTTP without URL normalisation, for requests the client cannot make.
    raw(options) {
      return rawRequest(ready.port, options);
    },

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
  return server;
}

export function uniqueEmail() {
  return `user-${randomUUID()}@example.com`;
}

export function rawRequest(port, { method = "GET", path, headers = {}, body, localAddress }) {
  return new Promise((resolve, reject) => {
    const options = { host: "127.0.0.1", port, method, path, headers, localAddress };
    const req = http.request(options, (res) => {
      const chunks = [];
      res.on("data", (chunk) => chunks.push(chunk));
      res.on("end", () => {
        const buffer = Buffer.concat(chunks);
        resolve({
          status: res.statusCode,
          headers: res.headers,
          body: buffer,
          json: () => JSON.parse(buffer.toString("utf8")),
        });
      });
    });
    req.on("error", reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

export function authHeaders(server, accessToken) {
  return { apikey: server.anonKey, authorization: `Bearer ${accessToken ?? server.anonKey}` };
}

const base64url = (value) => Buffer.from(value).toString("base64url");

export function decodeJwt(token) {
  const [header, payload] = token.split(".");
  return {
    header: JSON.parse(Buffer.from(header, "base64url").toString("utf8")),
    payload: JSON.parse(Buffer.from(payload, "base64url").toString("utf8")),
  };
}

// An HS256 token with the given claims, signed with `key` (not the server's).
export function signJwt(payload, key, alg = "HS256") {
  const head = `${base64url(JSON.stringify({ alg, typ: "JWT" }))}.${base64url(JSON.stringify(payload))}`;
  if (alg === "none") return `${head}.`;
  return `${head}.${createHmac("sha256", key).update(head).digest("base64url")}`;
}

export function pngBytes(size = 64) {
  const bytes = Buffer.alloc(size);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(bytes);
  for (let i = 8; i < size; i += 1) bytes[i] = i % 251;
  return bytes;
}

export function pdfBytes(text = "hello") {
  return Buffer.from(`%PDF-1.4\n% ${text}\n%%EOF\n`);
}
