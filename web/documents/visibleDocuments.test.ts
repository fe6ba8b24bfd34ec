import { describe, expect, it } from "vitest";
import type { StoredDocument } from "./model/documentRecord";
import {
  allVisibleSelected,
  type SortKey,
  toggleAllVisible,
  visibleDocuments,
} from "./visibleDocuments";

// In the repository's order: newest created first.
const DOCUMENTS: StoredDocument[] = [
  {
    id: "a",
    type: "Invoice",
    document_number: "INV-0004",
    client_name: "Émile",
    date: "2025-03-02",
    total: 50,
    status: "draft",
    payment_status: "partial",
    due_date: "2020-01-01",
  },
  {
    id: "b",
    type: "Invoice",
    document_number: "INV-0003",
    client_name: "zeta",
    date: "2025-03-09",
    total: null,
    status: "paid",
  },
  {
    id: "c",
    type: "Invoice",
    document_number: "INV-0002",
    client_name: "Acme Ltd",
    date: "2025-03-09",
    total: 0,
    status: "Overdue",
  },
  {
    id: "d",
    type: "Invoice",
    document_number: "INV-0001",
    client_name: null,
    date: "2025-03-01",
    total: 50,
    status: "draft",
  },
];

const ids = (documents: StoredDocument[]) => documents.map((document) => document.id).join("");
const view = (patch: Partial<{ filter: string; search: string; sort: SortKey }>) =>
  ids(
    visibleDocuments(
      DOCUMENTS,
      { filter: "All", search: "", sort: "date_desc", ...patch },
      new Intl.Collator("en"),
    ),
  );

describe("visibleDocuments", () => {
  it.each([
    ["date_desc", "bcad"],
    ["date_asc", "dabc"],
    // A missing total counts 0; equal amounts keep the newest-created-first order.
    ["amount_desc", "adbc"],
    ["amount_asc", "bcad"],
    // The locale collation puts É beside E, and a missing name first.
    ["client_az", "dcab"],
  ] as const)("sorts by %s stably", (sort, expected) => {
    expect(view({ sort })).toBe(expected);
  });

  it.each([
    // Filtered by stored status, compared in lower case: the overdue draft stays a draft.
    [{ filter: "Draft" }, "ad"],
    [{ filter: "Overdue" }, "c"],
    [{ filter: "Paid" }, "b"],
    [{ filter: "Sent" }, ""],
    [{ search: "inv-000" }, "bcad"],
    [{ search: "acme" }, "c"],
    [{ search: "   " }, "bcad"],
    [{ search: " ltd" }, "c"],
    [{ search: "acme ltd " }, ""],
    [{ filter: "Draft", search: "0004" }, "a"],
  ])("keeps %j", (patch, expected) => {
    expect(view(patch)).toBe(expected);
  });
});

describe("select all", () => {
  it("selects exactly the visible documents, keeps hidden ones, and unticks when more show", () => {
    const draft = visibleDocuments(DOCUMENTS, { filter: "Draft", search: "", sort: "date_desc" });
    const selection = toggleAllVisible(draft, new Set(["b"]));
    expect([...selection].sort()).toEqual(["a", "d"]);
    expect(allVisibleSelected(draft, selection)).toBe(true);
    expect(allVisibleSelected(DOCUMENTS, selection)).toBe(false);
    expect(toggleAllVisible(draft, selection).size).toBe(0);
    expect(allVisibleSelected([], new Set())).toBe(false);
  });
});
