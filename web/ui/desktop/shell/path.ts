import { callShell } from "./channel";

export function tempDir(): Promise<string> {
  return callShell<string>("path", "tempDir");
}

export function join(folder: string, name: string): Promise<string> {
  return callShell<string>("path", "join", { parts: [folder, name] });
}
