import { describe, expect, it } from "vitest";
import { sortByName } from "./byName";

describe("sortByName", () => {
  it.each([
    [
      "accented letters among their base letters",
      ["Zinc", "Ärmel", "aardvark"],
      ["aardvark", "Ärmel", "Zinc"],
    ],
    ["case does not split the alphabet", ["b", "Á", "a", "B"], ["a", "Á", "b", "B"]],
    ["equal names keep their order", ["Moyo", "Acme", "Moyo"], ["Acme", "Moyo", "Moyo"]],
  ])("%s", (_, names, expected) => {
    const rows = names.map((name, index) => ({ name, index }));
    const sorted = sortByName(rows);
    expect(sorted.map((row) => row.name)).toEqual(expected);
    const moyos = sorted.filter((row) => row.name === "Moyo").map((row) => row.index);
    expect(moyos).toEqual([...moyos].sort());
  });
});
