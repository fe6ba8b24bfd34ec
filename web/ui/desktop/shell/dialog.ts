import { callShell } from "./channel";

export interface FileFilter {
  name: string;
  extensions: string[];
}

export function save(options: {
  title?: string;
  defaultPath: string;
  filters: FileFilter[];
}): Promise<string | null> {
  return callShell<string | null>("dialog", "save", { ...options });
}

export function open(options: {
  title: string;
  multiple: false;
  directory: false;
  filters: FileFilter[];
}): Promise<string | string[] | null> {
  return callShell<string | string[] | null>("dialog", "open", { ...options });
}
