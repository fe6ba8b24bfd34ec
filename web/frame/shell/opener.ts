import { callShell } from "./channel";

export async function openPath(path: string): Promise<void> {
  await callShell("opener", "openPath", { path });
}

export async function openUrl(url: string): Promise<void> {
  await callShell("opener", "openUrl", { url });
}
