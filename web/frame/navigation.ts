import {
  ChartColumn,
  LayoutDashboard,
  type LucideIcon,
  Package,
  Repeat,
  Settings,
  Users,
} from "lucide-react";
import {
  DOCUMENT_TYPES,
  documentTypeInfo,
  newDocumentPath,
  typeSlug,
} from "../documents/model/documentTypes";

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
      ...DOCUMENT_TYPES.map(({ listTitle, listRoute, icon }) => ({
        label: listTitle,
        route: listRoute,
        icon,
      })),
      { label: "Recurring", route: "/recurring", icon: Repeat },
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
  ...Object.fromEntries(
    DOCUMENT_TYPES.map((info) => [
      info.listRoute,
      { title: info.listTitle, subtitle: info.listSubtitle },
    ]),
  ),
  "/recurring": { title: "Recurring", subtitle: "Invoices made again on a schedule" },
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

/** The dashboard's button starts the first type; each list's button starts its own. */
const NEW_DOCUMENT_ROUTES: Record<string, string> = Object.fromEntries([
  ["/", newDocumentPath(documentTypeInfo(null))],
  ...DOCUMENT_TYPES.map((info) => [info.listRoute, newDocumentPath(info)]),
]);

/** The editor route of the header's "New Document" button, or null where it is not shown. */
export function newDocumentRoute(path: string): string | null {
  return Object.hasOwn(NEW_DOCUMENT_ROUTES, path) ? (NEW_DOCUMENT_ROUTES[path] ?? null) : null;
}

/** Counted document types, by the sidebar entry that shows them. */
export const COUNTED_TYPES: Record<string, string> = Object.fromEntries(
  DOCUMENT_TYPES.map((info) => [info.type, info.listTitle]),
);

/** A type's list is its route's name ("delivery-notes"); a new one is "new-" and its slug. */
const MENU_COMMAND_ROUTES: Record<string, string> = Object.fromEntries([
  ["dashboard", "/"],
  ...DOCUMENT_TYPES.flatMap((info) => [
    [info.listRoute.slice(1), info.listRoute],
    [`new-${typeSlug(info)}`, newDocumentPath(info)],
  ]),
  ["recurring", "/recurring"],
  ["clients", "/clients"],
  ["settings", "/settings"],
]);

/** The route of a menu command, or null for an identifier that is not in the table. */
export function menuCommandRoute(command: string): string | null {
  return Object.hasOwn(MENU_COMMAND_ROUTES, command)
    ? (MENU_COMMAND_ROUTES[command] ?? null)
    : null;
}
