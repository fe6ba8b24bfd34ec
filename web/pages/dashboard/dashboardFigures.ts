import type { BusinessSettings } from "../../data/businessSettings";
import { type CountedDocuments, documentsIn } from "../../data/dashboardStats";
import { currencyOf } from "../../documents/model/currencies";
import { MONTH_NAMES, shortMonthName } from "../../documents/model/dates";
import { revenueOf } from "../../documents/model/revenue";

const WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];

export interface MonthBucket {
  label: string;
  start: Date;
  revenue: number;
  quotes: number;
  invoices: number;
}

/**
 * The current month and the five before it, oldest first, counted from the documents' dates.
 * Revenue adds the invoices, less the credit notes, in the business's own currency; every
 * document is counted.
 */
export function monthBuckets(
  documents: readonly CountedDocuments[],
  businessCurrency: string | null | undefined,
  now = new Date(),
): MonthBucket[] {
  const own = currencyOf({}, businessCurrency);
  const buckets: MonthBucket[] = [];
  for (let back = 5; back >= 0; back--) {
    const start = new Date(now.getFullYear(), now.getMonth() - back, 1);
    buckets.push({
      label: shortMonthName(start.getMonth()) as string,
      start,
      revenue: 0,
      quotes: 0,
      invoices: 0,
    });
  }
  // Each bucket by its month's number counted from year 0, so a document finds its own at once.
  const byMonth = new Map(
    buckets.map((bucket) => [bucket.start.getFullYear() * 12 + bucket.start.getMonth(), bucket]),
  );
  for (const document of documents) {
    const match = /^(\d{4})-(\d{2})/.exec(document.date ?? "");
    if (!match) continue;
    const bucket = byMonth.get(Number(match[1]) * 12 + Number(match[2]) - 1);
    if (!bucket) continue;
    if (currencyOf(document, own) === own) bucket.revenue += revenueOf(document);
    if (document.type === "Invoice") bucket.invoices += documentsIn(document);
    else if (document.type === "Quote") bucket.quotes += documentsIn(document);
  }
  return buckets;
}

export interface StatusCount {
  status: string;
  count: number;
}

/** Documents per stored status ("draft" when missing), in the order each status first occurs. */
export function statusCounts(documents: readonly CountedDocuments[]): StatusCount[] {
  const counts = new Map<string, number>();
  for (const document of documents) {
    const status = document.status || "draft";
    counts.set(status, (counts.get(status) ?? 0) + documentsIn(document));
  }
  return [...counts].map(([status, count]) => ({ status, count }));
}

export const STATUS_COLOURS = ["#3b82f6", "#10b981", "#f59e0b", "#14b8a6", "#8b5cf6"];

export function statusColour(index: number): string {
  return STATUS_COLOURS[index % STATUS_COLOURS.length] as string;
}

export function greeting(now = new Date(), businessName?: string | null): string {
  const hour = now.getHours();
  const part = hour < 12 ? "Good morning" : hour < 17 ? "Good afternoon" : "Good evening";
  return businessName ? `${part} at ${businessName}` : part;
}

/** "Monday, 14 December 2026". */
export function longDate(now = new Date()): string {
  const day = String(now.getDate()).padStart(2, "0");
  return `${WEEKDAYS[now.getDay()]}, ${day} ${MONTH_NAMES[now.getMonth()]} ${now.getFullYear()}`;
}

export interface ChecklistFacts {
  settings: BusinessSettings | null;
  productCount: number;
  clientCount: number;
  documentCount: number;
}

export interface ChecklistStep {
  key: string;
  title: string;
  description: string;
  action: string;
  route: string;
  isDone: (facts: ChecklistFacts) => boolean;
}

const filled = (value: unknown) => value !== null && value !== undefined && value !== "";

export const CHECKLIST_STEPS: readonly ChecklistStep[] = [
  {
    key: "profile",
    title: "Set up your business",
    description: "Name, address and contact details shown on every document.",
    action: "Open profile",
    route: "/settings?tab=profile",
    isDone: ({ settings }) => filled(settings?.business_name) && filled(settings?.address),
  },
  {
    key: "logo",
    title: "Add your logo",
    description: "Brand your quotes, invoices and receipts with your mark.",
    action: "Upload logo",
    // The logo is uploaded in the Appearance section, not beside the profile fields.
    route: "/settings?tab=appearance",
    isDone: ({ settings }) => filled(settings?.logo_url) || filled(settings?.logo_data_url),
  },
  {
    key: "money",
    title: "Currency & tax",
    description: "Set your default currency and VAT / tax rate.",
    action: "Set defaults",
    route: "/settings?tab=documents",
    isDone: ({ settings }) => filled(settings?.currency_code) && filled(settings?.tax_rate),
  },
  {
    key: "signature",
    title: "Add your signature",
    description: "Sign documents automatically for a professional finish.",
    action: "Add signature",
    route: "/settings?tab=signature",
    isDone: ({ settings }) => filled(settings?.signature_data_url),
  },
  {
    key: "catalog",
    title: "Build your catalog",
    description: "Save products & services once, add them with one tap.",
    action: "Add a product",
    route: "/products",
    isDone: ({ productCount }) => productCount > 0,
  },
  {
    key: "client",
    title: "Add your first client",
    description: "Keep your whole customer directory in one place.",
    action: "Add a client",
    route: "/clients",
    isDone: ({ clientCount }) => clientCount > 0,
  },
  {
    key: "document",
    title: "Create your first document",
    description: "Send a polished quote or invoice in a couple of minutes.",
    action: "Create now",
    route: "/create?type=Quote",
    isDone: ({ documentCount }) => documentCount > 0,
  },
];

export interface ChecklistProgress {
  done: Set<string>;
  doneCount: number;
  percent: number;
  nextKey: string | null;
}

export function checklistProgress(facts: ChecklistFacts): ChecklistProgress {
  const done = new Set(CHECKLIST_STEPS.filter((step) => step.isDone(facts)).map((s) => s.key));
  const next = CHECKLIST_STEPS.find((step) => !done.has(step.key));
  return {
    done,
    doneCount: done.size,
    percent: Math.round((done.size / CHECKLIST_STEPS.length) * 100),
    nextKey: next?.key ?? null,
  };
}

export const GET_STARTED_HIDDEN_KEY = "cv.getStarted.hidden";

export function readHiddenFlag(): boolean {
  try {
    return window.localStorage.getItem(GET_STARTED_HIDDEN_KEY) === "1";
  } catch {
    return false;
  }
}

export function writeHiddenFlag(): void {
  try {
    window.localStorage.setItem(GET_STARTED_HIDDEN_KEY, "1");
  } catch {
    // The panel still goes away for this visit.
  }
}
