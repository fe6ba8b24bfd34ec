import { callShell } from "./channel";

export async function openPath(path: string): Promise<void> {
  await callShell("opener", "openPath", { path });
}

export async function openUrl(url: string): Promise<void> {
  await callShell("opener", "openUrl", { url });
}

export interface EmailDraft {
  to: string;
  subject: string;
  body: string;
  /** A path that a dialog returned in this run. */
  attachment: string;
}

/** True when the user's mail program was handed the draft with its attachment. */
export async function composeEmail(draft: EmailDraft): Promise<boolean> {
  return (await callShell<boolean>("opener", "composeEmail", { ...draft })) === true;
}
