import { exportBackup, importBackup } from "../../data/backup";
import { todayIso } from "../../documents/model/dates";
import { errorMessage } from "../../ui/errorMessage";
import { files } from "../../ui/files";
import type { ShowToast } from "../../ui/toasts";

export async function exportBackupFlow(
  showToast: ShowToast,
  setWorking: (working: boolean) => void,
): Promise<void> {
  setWorking(true);
  try {
    const backup = await exportBackup();
    const text = JSON.stringify(backup, null, 2);
    const fileName = `corvane-backup-${todayIso()}.json`;
    const kept = await files().saveText({
      name: fileName,
      text,
      type: "application/json",
      title: "Save Corvane Backup",
    });
    if (kept.canceled) return;
    showToast(
      "fileName" in kept
        ? `Backup saved (${backup.documents.length} documents, ${backup.clients.length} clients)`
        : "Backup downloaded",
    );
  } catch (error) {
    showToast(`Backup failed: ${errorMessage(error)}`, "error");
  } finally {
    setWorking(false);
  }
}

async function readBackupText(showToast: ShowToast): Promise<string | null> {
  try {
    return await files().openText({
      title: "Open Corvane Backup",
      accept: "application/json,.json",
    });
  } catch (error) {
    showToast(`Could not open backup: ${errorMessage(error)}`, "error");
    return null;
  }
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
  try {
    const counts = await importBackup(backup);
    showToast(`Restored ${counts.documents} documents and ${counts.clients} clients`);
    return true;
  } catch (error) {
    showToast(`Restore failed: ${errorMessage(error)}`, "error");
    return false;
  } finally {
    setWorking(false);
  }
}
