import { describe, expect, it } from "vitest";
import { chooseRouterKind, memoryStartPath } from "./routerChoice";

describe("router choice", () => {
  it.each([
    ["a plain browser", { bridge: undefined, insideShell: false, protocol: "http:" }, "browser"],
    [
      "the bridge",
      { bridge: { isDesktop: true }, insideShell: false, protocol: "http:" },
      "memory",
    ],
    [
      "a bridge that is not the desktop one",
      { bridge: { isDesktop: "yes" }, insideShell: false, protocol: "https:" },
      "browser",
    ],
    [
      "the shell's call interface",
      { bridge: undefined, insideShell: true, protocol: "corvane:" },
      "memory",
    ],
    ["a file address", { bridge: undefined, insideShell: false, protocol: "file:" }, "memory"],
  ])("%s", (_name, environment, expected) => {
    expect(chooseRouterKind(environment)).toBe(expected);
  });

  it.each([
    ["#/clients", "/clients"],
    ["#/create?type=Invoice", "/create?type=Invoice"],
    ["#clients", "/"],
    ["", "/"],
    ["#", "/"],
  ])("the in-memory history for the fragment %j starts at %s", (hash, expected) => {
    expect(memoryStartPath(hash)).toBe(expected);
  });

  it.each(["#/clients", ""])("with no stored session, %j starts at the sign-in page", (hash) => {
    expect(memoryStartPath(hash, false)).toBe("/login");
  });
});
