import { describe, expect, it } from "vitest";
import {
  isNavEntryActive,
  menuCommandRoute,
  NAV_SECTIONS,
  newDocumentRoute,
  pageTitle,
} from "./navigation";

const activeLabels = (path: string) =>
  NAV_SECTIONS.flatMap((section) => section.entries)
    .filter((entry) => isNavEntryActive(entry.route, path))
    .map((entry) => entry.label);

describe("navigation chrome rules", () => {
  it.each([
    ["/", ["Dashboard"]],
    ["/invoices", ["Invoices"]],
    ["/clients/extra", ["Clients"]],
    ["/create", []],
    ["/document/42", []],
  ])("on %s the active entries are %j", (path, expected) => {
    expect(activeLabels(path)).toEqual(expected);
  });

  it("titles pages by their exact path", () => {
    expect(pageTitle("/reports")).toEqual({
      title: "Reports",
      subtitle: "Revenue, VAT & receivables",
    });
    expect(pageTitle("/create")).toEqual({ title: "Corvane", subtitle: "" });
    expect(pageTitle("/invoices/")).toEqual({ title: "Corvane", subtitle: "" });
  });

  it.each([
    ["/", "/create?type=Quote"],
    ["/quotations", "/create?type=Quote"],
    ["/invoices", "/create?type=Invoice"],
    ["/delivery-notes", "/create?type=Delivery%20Note"],
    ["/receipts", "/create?type=Receipt"],
    ["/clients", null],
    ["/create", null],
  ])("New Document on %s opens %s", (path, expected) => {
    expect(newDocumentRoute(path)).toBe(expected);
  });

  it.each([
    ["new-invoice", "/create?type=Invoice"],
    ["new-quote", "/create?type=Quote"],
    ["delivery-notes", "/delivery-notes"],
    ["credit-notes", "/credit-notes"],
    ["recurring", "/recurring"],
    ["dashboard", "/"],
    ["products", null],
    ["constructor", null],
    ["", null],
  ])("the menu command %j leads to %s", (command, expected) => {
    expect(menuCommandRoute(command)).toBe(expected);
  });
});
