import { describe, expect, it } from "vitest";
import { filterPalette, moveSelection, PALETTE_ENTRIES } from "./paletteEntries";

const shownLabels = (query: string) =>
  filterPalette(PALETTE_ENTRIES, query).map((group) => [
    group.name,
    group.entries.map((entry) => entry.label),
  ]);

describe("command palette filtering", () => {
  it("shows every entry, Navigate before Create, for an empty or blank query", () => {
    for (const query of ["", "   "]) {
      const groups = filterPalette(PALETTE_ENTRIES, query);
      expect(groups.map((group) => group.name)).toEqual(["Navigate", "Create"]);
      expect(groups.flatMap((group) => group.entries)).toEqual(PALETTE_ENTRIES);
    }
  });

  it.each([
    [
      "new",
      [
        [
          "Create",
          ["New Quotation", "New Invoice", "New Delivery Note", "New Receipt", "New Credit Note"],
        ],
      ],
    ],
    [
      "DELIVERY",
      [
        ["Navigate", ["Go to Delivery Notes"]],
        ["Create", ["New Delivery Note"]],
      ],
    ],
    ["o to cl", [["Navigate", ["Go to Clients"]]]],
    [" go", []],
    ["zzz", []],
  ])("the query %j shows %j", (query, expected) => {
    expect(shownLabels(query)).toEqual(expected);
  });

  it("moves the selection within the shown entries and stops at both ends", () => {
    let index = 0;
    for (let press = 0; press < 20; press++)
      index = moveSelection(index, "ArrowDown", PALETTE_ENTRIES.length);
    expect(index).toBe(PALETTE_ENTRIES.length - 1);
    expect(PALETTE_ENTRIES[index]?.label).toBe("New Credit Note");
    expect(moveSelection(0, "ArrowUp", 13)).toBe(0);
    expect(moveSelection(5, "ArrowUp", 13)).toBe(4);
    expect(moveSelection(0, "ArrowDown", 0)).toBe(0);
  });
});
