import { expect, it } from "vitest";
import { toNumberOrNull } from "./toNumberOrNull";

it.each([
  ["", null],
  [null, null],
  [undefined, null],
  ["   ", 0],
  ["15", 15],
  [" 2.5 ", 2.5],
  ["12abc", null],
  ["abc", null],
  [0, 0],
  [-7.25, -7.25],
  [Number.NaN, null],
  [Number.POSITIVE_INFINITY, null],
  ["Infinity", null],
])("reads %j as %j", (value, expected) => {
  expect(toNumberOrNull(value)).toBe(expected);
});
