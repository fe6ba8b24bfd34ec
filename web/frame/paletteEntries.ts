import { type LucideIcon, Plus } from "lucide-react";
import { DOCUMENT_TYPES, newDocumentPath } from "../documents/model/documentTypes";
import { NAV_SECTIONS } from "./navigation";

export interface PaletteEntry {
  label: string;
  group: string;
  route: string;
  icon: LucideIcon;
}

/** Every sidebar entry to go to, then a new document of each type. */
export const PALETTE_ENTRIES: PaletteEntry[] = [
  ...NAV_SECTIONS.flatMap((section) => section.entries).map(({ label, route, icon }) => ({
    label: `Go to ${label}`,
    group: "Navigate",
    route,
    icon,
  })),
  ...DOCUMENT_TYPES.map((info) => ({
    label: `New ${info.name}`,
    group: "Create",
    route: newDocumentPath(info),
    icon: Plus,
  })),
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
