import { describe, expect, it, vi } from "vitest";
import { type Notices, withNotice } from "./withNotice";

const succeed = () => Promise.resolve({ number: "INV-7" });
const fail = () => Promise.reject(new Error("offline"));
type Made = Awaited<ReturnType<typeof succeed>>;

describe("withNotice", () => {
  it.each<[string, () => Promise<Made>, Notices<Made>, unknown[][], Made | null]>([
    [
      "a fixed success",
      succeed,
      { done: "Saved", failed: "Save failed" },
      [["Saved"]],
      { number: "INV-7" },
    ],
    [
      "a success told from its result",
      succeed,
      { done: (made) => `Issued as ${made.number}`, failed: "x" },
      [["Issued as INV-7"]],
      { number: "INV-7" },
    ],
    [
      "a success that needs no word",
      succeed,
      { done: () => null, failed: "x" },
      [],
      { number: "INV-7" },
    ],
    ["a success with nothing to say", succeed, { failed: "x" }, [], { number: "INV-7" }],
    [
      "a failure before its reason",
      fail,
      { done: "Saved", failed: "Save failed" },
      [["Save failed: offline", "error"]],
      null,
    ],
    [
      "a failure told in its own words",
      fail,
      { done: "Saved", failed: () => "Could not copy link" },
      [["Could not copy link", "error"]],
      null,
    ],
    [
      "a failure that is only its reason",
      fail,
      { failed: (reason) => reason },
      [["offline", "error"]],
      null,
    ],
  ])("%s", async (_name, work, notices, said, resolved) => {
    const showToast = vi.fn();
    expect(await withNotice(showToast, work, notices)).toEqual(resolved);
    expect(showToast.mock.calls).toEqual(said);
  });

  it("tells a void change's success from its failure by null", async () => {
    const showToast = vi.fn();
    expect(await withNotice(showToast, async () => {}, { failed: "x" })).not.toBeNull();
    expect(await withNotice(showToast, fail, { failed: "x" })).toBeNull();
  });
});
