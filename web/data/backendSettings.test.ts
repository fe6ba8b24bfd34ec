import { describe, expect, it } from "vitest";
import { chooseBackendSettings } from "./backendSettings";

const none = { url: "", anonKey: "" };
const hosted = { url: "https://project.example", anonKey: "hosted-key" };
const local = { url: "http://127.0.0.1:54321", anonKey: "local-key" };

describe("chooseBackendSettings", () => {
  it.each([
    ["build-time settings win over an announced backend", hosted, local, hosted],
    ["the announced backend serves a default build", none, local, local],
    ["neither: not configured", none, undefined, null],
    ["an announced backend without a key is not one", none, { url: local.url, anonKey: "" }, null],
    ["an announced key without a URL is not one", none, { anonKey: "k" }, null],
    ["announced values of the wrong kind are ignored", none, { url: 7, anonKey: {} }, null],
  ])("%s", (_name, built, announced, expected) => {
    expect(chooseBackendSettings(built, announced)).toEqual(expected);
  });
});
