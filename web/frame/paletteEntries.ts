import { type LucideIcon, Plus } from "lucide-react";
import { NAV_SECTIONS } from "./navigation";

export interface PaletteEntry {
  id: string;
  label: string;
  group: string;
  route: string;
  icon: LucideIcon;
}

function navIcon(route: string): LucideIcon {
  for (const section of NAV_SECTIONS) {
    const entry = section.entries.find((candidate) => candidate.route === route);
    if (entry) return entry.icon;
  }
  return Plus;
}

function navigate(id: string, label: string, route: string): PaletteEntry {
  return { id, label, group: "Navigate", route, icon: navIcon(route) };
}

function create(id: string, label: string, route: string): PaletteEntry {
  return { id, label, group: "Create", route, icon: Plus };
}

export const PALETTE_ENTRIES: PaletteEntry[] = [
  navigate("dashboard", "Go to Dashboard", "/"),
  navigate("quotations", "Go to Quotations", "/quotations"),
  navigate("invoices", "Go to Invoices", "/invoices"),
  navigate("delivery", "Go to Delivery Notes", "/delivery-notes"),
  navigate("receipts", "Go to Receipts", "/receipts"),
  navigate("clients", "Go to Clients", "/clients"),
  navigate("products", "Go to Products", "/products"),
  navigate("reports", "Go to Reports", "/reports"),
  navigate("settings", "Go to Settings", "/settings"),
  create("new-quote", "New Quotation", "/create?type=Quote"),
  create("new-invoice", "New Invoice", "/create?type=Invoice"),
  create("new-delivery", "New Delivery Note", "/create?type=Delivery%20Note"),
  create("new-receipt", "New Receipt", "/create?type=Receipt"),
];

export interface PaletteGroup {
  name: string;
  entries: PaletteEntry[];
}

/**
 * A blank query shows everything; otherwise the labels that contain the query
 * as typed (spaces included), ignoring case. Groups keep the order in which they
 * first occur; the result's flattened order is the order of selection.
 */
export function filterPalette(entries: PaletteEntry[], query: string): PaletteGroup[] {
  const needle = query.toLowerCase();
  const shown =
    query.trim() === ""
      ? entries
      : entries.filter((entry) => entry.label.toLowerCase().includes(needle));
  const groups: PaletteGroup[] = [];
  for (const entry of shown) {
    let group = groups.find((candidate) => candidate.name === entry.group);
    if (!group) {
      group = { name: entry.group, entries: [] };
      groups.push(group);
    }
    group.entries.push(entry);
  }
  return groups;
}

export function moveSelection(index: number, key: "ArrowDown" | "ArrowUp", count: number): number {
  if (count === 0) return 0;
  if (key === "ArrowDown") return Math.min(index + 1, count - 1);
  return Math.max(index - 1, 0);
}
