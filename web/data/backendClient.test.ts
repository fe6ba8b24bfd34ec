// The client's retry policy, against a small HTTP server that answers like a
// backend in trouble (corvane-server cannot be made to answer 503 on demand).
import { createServer, type IncomingMessage, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { requireBackend } from "./backendClient";

let server: Server;
let requests: string[] = [];
let answers: Array<{ status: number; headers?: Record<string, string> }> = [];

beforeAll(async () => {
  server = createServer((request: IncomingMessage, response) => {
    requests.push(`${request.method} ${request.url?.split("?")[0]}`);
    const answer = answers.shift() ?? { status: 200 };
    response.writeHead(answer.status, {
      "Content-Type": "application/json",
      "Access-Control-Allow-Origin": "*",
      ...answer.headers,
    });
    response.end(answer.status === 200 ? "[]" : '{"message":"unavailable"}');
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  vi.stubGlobal("window", {
    __CORVANE_BACKEND__: { url: `http://127.0.0.1:${port}`, anonKey: "anon-key" },
  });
});

afterAll(async () => {
  vi.unstubAllGlobals();
  await new Promise((resolve) => server.close(resolve));
});

beforeEach(() => {
  requests = [];
  answers = [];
});

it("retries a read on 503 and 520, as Retry-After asks, up to 3 times", async () => {
  answers = [
    { status: 503, headers: { "Retry-After": "0" } },
    { status: 520, headers: { "Retry-After": "0" } },
    { status: 503, headers: { "Retry-After": "0" } },
  ];
  const { error, data } = await requireBackend().from("documents").select("type");
  expect(error).toBeNull();
  expect(data).toEqual([]);
  expect(requests).toEqual(Array(4).fill("GET /rest/v1/documents"));
});

it("gives up after the third retry", async () => {
  answers = Array(5).fill({ status: 503, headers: { "Retry-After": "0" } });
  const { error } = await requireBackend().from("documents").select("type");
  expect(error).not.toBeNull();
  expect(requests).toHaveLength(4);
});

it("never retries a write or a function call", async () => {
  answers = [{ status: 503 }, { status: 503 }];
  const insert = await requireBackend().from("clients").insert({ name: "Moyo Hardware" });
  const call = await requireBackend().rpc("ensure_organisation", { p_name: "Moyo" });
  expect(insert.error).not.toBeNull();
  expect(call.error).not.toBeNull();
  expect(requests).toEqual(["POST /rest/v1/clients", "POST /rest/v1/rpc/ensure_organisation"]);
});
