import { describe, expect, it } from "vitest";
import { byCurrency, currencyChoices, currencyOf, currencySymbol } from "./currencies";

describe("currencies", () => {
  it("offers Zimbabwe Gold, and the retired Zimbabwean dollar only to a business that holds it", () => {
    const codes = (current: string | null) => currencyChoices(current).map((c) => c.code);
    expect(codes("USD")).toContain("ZWG");
    expect(codes("USD")).not.toContain("ZWL");
    expect(codes(null)).not.toContain("ZWL");
    expect(codes("ZWL")).toContain("ZWL");
    expect(currencySymbol("ZWG")).toBe("ZiG");
    expect(currencySymbol("ZWL")).toBe("Z$");
    expect(currencySymbol("XYZ")).toBe("XYZ");
  });

  it("reads a document stored without a code as the business's currency", () => {
    expect(currencyOf({ currency_code: "ZWG" }, "USD")).toBe("ZWG");
    expect(currencyOf({ currency_code: null }, "ZAR")).toBe("ZAR");
    expect(currencyOf({}, null)).toBe("USD");
  });

  it("groups documents by currency, the business's own first even when it has none", () => {
    const documents = [
      { id: 1, currency_code: "ZWG" },
      { id: 2, currency_code: "EUR" },
      { id: 3, currency_code: null },
      { id: 4, currency_code: "ZWG" },
    ];
    const groups = byCurrency(documents, "USD").map(({ currency, documents: members }) => [
      currency,
      members.map((d) => d.id),
    ]);
    expect(groups).toEqual([
      ["USD", [3]],
      ["EUR", [2]],
      ["ZWG", [1, 4]],
    ]);
    expect(byCurrency([], "ZWG")).toEqual([{ currency: "ZWG", documents: [] }]);
  });
});
