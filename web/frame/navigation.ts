import {
  ChartColumn,
  ClipboardList,
  FileText,
  LayoutDashboard,
  type LucideIcon,
  Package,
  Receipt,
  Settings,
  Truck,
  Users,
} from "lucide-react";

export interface NavEntry {
  label: string;
  route: string;
  icon: LucideIcon;
}

export interface NavSection {
  label: string;
  entries: NavEntry[];
}

export const NAV_SECTIONS: NavSection[] = [
  {
    label: "OVERVIEW",
    entries: [{ label: "Dashboard", route: "/", icon: LayoutDashboard }],
  },
  {
    label: "DOCUMENTS",
    entries: [
      { label: "Quotations", route: "/quotations", icon: FileText },
      { label: "Invoices", route: "/invoices", icon: Receipt },
      { label: "Delivery Notes", route: "/delivery-notes", icon: Truck },
      { label: "Receipts", route: "/receipts", icon: ClipboardList },
    ],
  },
  {
    label: "MANAGEMENT",
    entries: [
      { label: "Clients", route: "/clients", icon: Users },
      { label: "Products", route: "/products", icon: Package },
      { label: "Reports", route: "/reports", icon: ChartColumn },
      { label: "Settings", route: "/settings", icon: Settings },
    ],
  },
];

/** "/" matches only itself; every other entry also matches the paths below it. */
export function isNavEntryActive(route: string, path: string): boolean {
  if (route === "/") return path === "/";
  return path === route || path.startsWith(`${route}/`);
}

const PAGE_TITLES: Record<string, { title: string; subtitle: string }> = {
  "/": { title: "Dashboard", subtitle: "Your business at a glance" },
  "/quotations": { title: "Quotations", subtitle: "Manage price proposals" },
  "/invoices": { title: "Invoices", subtitle: "Billing & payments" },
  "/delivery-notes": { title: "Delivery Notes", subtitle: "Track deliveries" },
  "/receipts": { title: "Receipts", subtitle: "Payment confirmations" },
  "/clients": { title: "Clients", subtitle: "Customer directory" },
  "/products": { title: "Products", subtitle: "Products & services catalog" },
  "/reports": { title: "Reports", subtitle: "Revenue, VAT & receivables" },
  "/settings": { title: "Settings", subtitle: "Business configuration" },
};

export function pageTitle(path: string): { title: string; subtitle: string } {
  return (
    (Object.hasOwn(PAGE_TITLES, path) && PAGE_TITLES[path]) || { title: "Corvane", subtitle: "" }
  );
}

const NEW_DOCUMENT_TYPES: Record<string, string> = {
  "/": "Quote",
  "/quotations": "Quote",
  "/invoices": "Invoice",
  "/delivery-notes": "Delivery Note",
  "/receipts": "Receipt",
};

/** The editor route of the header's "New Document" button, or null where it is not shown. */
export function newDocumentRoute(path: string): string | null {
  const type = Object.hasOwn(NEW_DOCUMENT_TYPES, path) ? NEW_DOCUMENT_TYPES[path] : undefined;
  return type ? `/create?type=${encodeURIComponent(type)}` : null;
}

/** Counted document types, by the sidebar entry that shows them. */
export const COUNTED_TYPES: Record<string, string> = {
  Quote: "Quotations",
  Invoice: "Invoices",
  "Delivery Note": "Delivery Notes",
  Receipt: "Receipts",
};

const MENU_COMMAND_ROUTES: Record<string, string> = {
  dashboard: "/",
  quotations: "/quotations",
  invoices: "/invoices",
  "delivery-notes": "/delivery-notes",
  receipts: "/receipts",
  clients: "/clients",
  settings: "/settings",
  "new-quote": "/create?type=Quote",
  "new-invoice": "/create?type=Invoice",
};

/** The route of a menu command, or null for an identifier that is not in the table. */
export function menuCommandRoute(command: string): string | null {
  return Object.hasOwn(MENU_COMMAND_ROUTES, command)
    ? (MENU_COMMAND_ROUTES[command] ?? null)
    : null;
}
