import { describe, expect, it } from "vitest";
import { figureFit } from "./figureFit";

describe("figureFit", () => {
  it.each([
    ["fits whole", 200, 150, 60, { compact: false, scale: 1 }],
    ["shrinks a little rather than shorten", 200, 250, 60, { compact: false, scale: 0.8 }],
    ["shortens when shrinking would make it too small", 200, 400, 60, { compact: true, scale: 1 }],
    ["shrinks even the short form in a tiny card", 50, 400, 100, { compact: true, scale: 0.5 }],
    ["leaves a figure alone in a box not laid out yet", 0, 400, 100, { compact: false, scale: 1 }],
  ])("%s", (_, room, fullWidth, compactWidth, expected) => {
    expect(figureFit(room, fullWidth, compactWidth)).toEqual(expected);
  });
});
