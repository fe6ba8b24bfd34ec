import { exportBackup, importBackup } from "../../data/backup";
import { todayIso } from "../../documents/model/dates";
import { errorMessage } from "../../ui/errorMessage";
import type { ShowToast } from "../../ui/toasts";

/** Offers text as a browser download. */
export function downloadTextFile(text: string, fileName: string, type: string): void {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** The text of a file the user picks in the browser, or null when none is picked. */
export function chooseTextFile(accept: string): Promise<string | null> {
  return new Promise((resolve, reject) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => {
      const file = input.files?.[0];
      if (!file) resolve(null);
      else file.text().then(resolve, reject);
    });
    input.addEventListener("cancel", () => resolve(null));
    input.click();
  });
}

export async function exportBackupFlow(
  showToast: ShowToast,
  setWorking: (working: boolean) => void,
): Promise<void> {
  setWorking(true);
  try {
    const backup = await exportBackup();
    const text = JSON.stringify(backup, null, 2);
    const fileName = `corvane-backup-${todayIso()}.json`;
    const bridge = window.corvaneDesktop;
    if (bridge?.saveFile) {
      const result = await bridge.saveFile({
        defaultPath: fileName,
        contents: text,
        title: "Save Corvane Backup",
      });
      if (result.canceled) return;
      showToast(
        `Backup saved (${backup.documents.length} documents, ${backup.clients.length} clients)`,
      );
    } else {
      downloadTextFile(text, fileName, "application/json");
      showToast("Backup downloaded");
    }
  } catch (error) {
    showToast(`Backup failed: ${errorMessage(error)}`, "error");
  } finally {
    setWorking(false);
  }
}

async function readBackupText(showToast: ShowToast): Promise<string | null> {
  const bridge = window.corvaneDesktop;
  if (bridge?.openFile) {
    try {
      const result = await bridge.openFile({ title: "Open Corvane Backup" });
      return result.canceled ? null : (result.contents ?? null);
    } catch (error) {
      showToast(`Could not open backup: ${errorMessage(error)}`, "error");
      return null;
    }
  }
  try {
    return await chooseTextFile("application/json,.json");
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
