import { describe, expect, test } from "vitest";
import { contrastTextColour, mixColour, normaliseBrandColour } from "./brandColour";

describe("normaliseBrandColour", () => {
  test.each([
    ["#2563EB", "#2563EB"],
    ["2563EB", "#2563EB"],
    ["  #db2777 ", "#db2777"],
    ["#abc", "#0A2472"],
    ["red", "#0A2472"],
    ["", "#0A2472"],
    [null, "#0A2472"],
    [123456, "#0A2472"],
    ["#12345G", "#0A2472"],
  ])("%j gives %s", (value, expected) => {
    expect(normaliseBrandColour(value)).toBe(expected);
  });
});

describe("mixColour", () => {
  test.each([
    ["#0A2472", 0.85, "#dadeea"],
    ["#DB2777", 0.3, "#e668a0"],
    ["#0A2472", 0, "#0a2472"],
    ["#0A2472", 1, "#ffffff"],
    ["#808080", -0.5, "#404040"],
    ["#FFFFFF", -1, "#000000"],
  ])("%s by %d gives %s", (colour, fraction, expected) => {
    expect(mixColour(colour, fraction)).toBe(expected);
  });
});

describe("contrastTextColour", () => {
  test.each([
    ["#0A2472", "#FFFFFF"],
    ["#FFFF00", "#111827"],
    ["#FFFFFF", "#111827"],
    ["#DB2777", "#FFFFFF"],
    ["#0F172A", "#FFFFFF"],
  ])("on %s the text is %s", (fill, expected) => {
    expect(contrastTextColour(fill)).toBe(expected);
  });
});
