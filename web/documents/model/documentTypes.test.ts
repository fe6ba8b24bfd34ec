import { expect, it } from "vitest";
import { DOCUMENT_TYPES, documentTypeInfo } from "./documentTypes";

it("offers the five types in order, each with its list route and saved status", () => {
  expect(
    DOCUMENT_TYPES.map(({ type, listRoute, savedStatus }) => [type, listRoute, savedStatus]),
  ).toEqual([
    ["Quote", "/quotations", "draft"],
    ["Invoice", "/invoices", "draft"],
    ["Delivery Note", "/delivery-notes", "draft"],
    ["Receipt", "/receipts", "paid"],
    ["Credit Note", "/credit-notes", "draft"],
  ]);
});

it.each([
  ["Delivery Note", "Delivery Note"],
  [null, "Quote"],
  [undefined, "Quote"],
  ["", "Quote"],
])("takes %j as %s", (type, expected) => {
  expect(documentTypeInfo(type).type).toBe(expected);
});
