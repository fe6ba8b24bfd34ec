// Hands out real supabase-js clients for a live corvane-server started by the shared launcher.
import { createHmac, randomUUID } from "node:crypto";
import http from "node:http";
import { createClient } from "@supabase/supabase-js";
import { launchServer } from "./launchServer.mjs";

export { makeDataDir, serverBinary } from "./launchServer.mjs";

// Starts the server; resolves once it is ready. Pass `dataDir` to reuse a folder (restarts);
// otherwise a fresh one is made and removed by stop().
export async function startServer({ dataDir, extraArgs = [] } = {}) {
  const server = await launchServer({ dataDir, extraArgs });
  return Object.assign(server, {
    client(options = {}) {
      return createClient(server.url, server.anonKey, {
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
      return rawRequest(server.port, options);
    },
  });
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
