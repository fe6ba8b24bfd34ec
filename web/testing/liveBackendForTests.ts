// Shared by the data layer's tests: one live corvane-server per test file (built by ./build.sh
// before the tests run), reached through the real client, and fresh accounts on it.
import { afterAll, beforeAll, vi } from "vitest";
// @ts-expect-error: a plain JavaScript helper shared with the browser tests
import { startServer } from "../../e2e/server.mjs";
import { createAccount, getCurrentUserId, signOut } from "../data/session";

export interface LiveServer {
  url: string;
  anonKey: string;
  stop(): Promise<void>;
}

/** Starts the server before the file's tests and points the page's backend client at it. */
export function startLiveBackend(): { readonly server: LiveServer } {
  const handle = {} as { server: LiveServer };
  beforeAll(async () => {
    handle.server = await startServer();
    vi.stubGlobal("window", {
      __CORVANE_BACKEND__: { url: handle.server.url, anonKey: handle.server.anonKey },
    });
  }, 30000);
  afterAll(async () => {
    await signOut().catch(() => {});
    vi.unstubAllGlobals();
    await handle.server?.stop();
  });
  return handle;
}

let accounts = 0;

/** Signs out whoever is signed in and signs in a new account with an email; returns its user id. */
export async function signInNewAccount(): Promise<string> {
  await signOut().catch(() => {});
  await createAccount(`data${++accounts}.${Date.now()}@example.co.zw`, "secret-pass");
  return getCurrentUserId();
}

interface Answer {
  path: string;
  status: number;
  body: object;
}

/**
 * Records the URL of every request the client sends. With an answer, requests whose URL holds its
 * path get that answer and all others still reach the real server: the way to meet a backend that
 * lacks a table, or whose function fails.
 */
export function watchRequests(answer?: Answer) {
  const realFetch = globalThis.fetch;
  const urls: string[] = [];
  const spy = vi.spyOn(globalThis, "fetch").mockImplementation((input, init) => {
    const url = input instanceof Request ? input.url : String(input);
    urls.push(url);
    if (answer && url.includes(answer.path)) {
      return Promise.resolve(
        new Response(JSON.stringify(answer.body), {
          status: answer.status,
          headers: { "Content-Type": "application/json" },
        }),
      );
    }
    return realFetch(input, init);
  });
  return { urls, restore: () => spy.mockRestore() };
}
