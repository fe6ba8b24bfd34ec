import { exportBackup, importBackup } from "../../data/backup";
import { todayIso } from "../../documents/model/dates";
import { files } from "../../ui/files";
import type { ShowToast } from "../../ui/toasts";
import { withNotice } from "../../ui/withNotice";

export async function exportBackupFlow(
  showToast: ShowToast,
  setWorking: (working: boolean) => void,
): Promise<void> {
  setWorking(true);
  await withNotice(
    showToast,
    async () => {
      const backup = await exportBackup();
      const kept = await files().saveText({
        name: `corvane-backup-${todayIso()}.json`,
        text: JSON.stringify(backup, null, 2),
        type: "application/json",
        title: "Save Corvane Backup",
      });
      return { backup, kept };
    },
    {
      done: ({ backup, kept }) => {
        if (kept.canceled) return null;
        return "fileName" in kept
          ? `Backup saved (${backup.documents.length} documents, ${backup.clients.length} clients)`
          : "Backup downloaded";
      },
      failed: "Backup failed",
    },
  );
  setWorking(false);
}

function readBackupText(showToast: ShowToast): Promise<string | null> {
  const opening = () =>
    files().openText({ title: "Open Corvane Backup", accept: "application/json,.json" });
  return withNotice(showToast, opening, { failed: "Could not open backup" });
}

/** True when a backup was restored, so that the page reloads its settings. */
export async function importBackupFlow(
  showToast: ShowToast,
  setWorking: (working: boolean) => void,
  confirm: (message: string) => boolean = (message) => window.confirm(message),
): Promise<boolean> {
  const text = await readBackupText(showToast);
  if (text === null) return false;
  let backup: unknown;
  try {
    backup = JSON.parse(text);
  } catch {
    showToast("That file is not a valid backup", "error");
    return false;
  }
  if (
    !confirm(
      "Import this backup? It will add the backed-up clients and documents to your current account.",
    )
  ) {
    return false;
  }
  setWorking(true);
  const counts = await withNotice(showToast, () => importBackup(backup), {
    done: (restored) => `Restored ${restored.documents} documents and ${restored.clients} clients`,
    failed: "Restore failed",
  });
  setWorking(false);
  return counts !== null;
}
