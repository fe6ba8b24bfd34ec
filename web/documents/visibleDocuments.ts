import type { ListedDocument } from "./listedDocument";

export const STATUS_FILTERS = [
  "All",
  "Draft",
  "Sent",
  "Accepted",
  "Rejected",
  "Invoiced",
  "Paid",
  "Overdue",
  "Expired",
] as const;

export type StatusFilter = (typeof STATUS_FILTERS)[number];

export const SORT_OPTIONS = [
  { key: "date_desc", label: "Date (Newest first)" },
  { key: "date_asc", label: "Date (Oldest first)" },
  { key: "amount_desc", label: "Amount (High to Low)" },
  { key: "amount_asc", label: "Amount (Low to High)" },
  { key: "client_az", label: "Client (A to Z)" },
] as const;

export type SortKey = (typeof SORT_OPTIONS)[number]["key"];

export interface ListView {
  filter: string;
  search: string;
  sort: SortKey;
}

function amount(document: ListedDocument): number {
  const value = Number(document.total ?? 0);
  return Number.isFinite(value) ? value : 0;
}

const byText = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function comparator(
  sort: SortKey,
  collator: Intl.Collator,
): (a: ListedDocument, b: ListedDocument) => number {
  switch (sort) {
    case "date_asc":
      return (a, b) => byText(a.date ?? "", b.date ?? "");
    case "amount_desc":
      return (a, b) => amount(b) - amount(a);
    case "amount_asc":
      return (a, b) => amount(a) - amount(b);
    case "client_az":
      return (a, b) => collator.compare(a.client_name ?? "", b.client_name ?? "");
    default:
      return (a, b) => byText(b.date ?? "", a.date ?? "");
  }
}

/**
 * The documents a list shows: filtered by stored status, searched in client name and number,
 * then sorted. The sort is stable, so equal documents keep the loaded (newest-created) order.
 */
export function visibleDocuments(
  documents: readonly ListedDocument[],
  { filter, search, sort }: ListView,
  collator: Intl.Collator = new Intl.Collator(),
): ListedDocument[] {
  const wantedStatus = filter.toLowerCase();
  const needle = search.toLowerCase();
  const searching = search.trim() !== "";
  return documents
    .filter(
      (document) => filter === "All" || (document.status ?? "").toLowerCase() === wantedStatus,
    )
    .filter(
      (document) =>
        !searching ||
        (document.client_name ?? "").toLowerCase().includes(needle) ||
        (document.document_number ?? "").toLowerCase().includes(needle),
    )
    .sort(comparator(sort, collator));
}

/** The head box is ticked only when something is visible and all of it is selected. */
export function allVisibleSelected(
  visible: readonly ListedDocument[],
  selection: ReadonlySet<string>,
): boolean {
  return visible.length > 0 && visible.every((document) => selection.has(document.id));
}

/** Pressing the head box: empty the selection when ticked, else select exactly what is visible. */
export function toggleAllVisible(
  visible: readonly ListedDocument[],
  selection: ReadonlySet<string>,
): Set<string> {
  if (allVisibleSelected(visible, selection)) return new Set();
  return new Set(visible.map((document) => document.id));
}
