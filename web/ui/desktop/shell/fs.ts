import { callShell } from "./channel";

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let start = 0; start < bytes.length; start += chunk) {
    binary += String.fromCharCode(...bytes.subarray(start, start + chunk));
  }
  return btoa(binary);
}

export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  await callShell("fs", "writeFile", { path, data: toBase64(bytes) });
}

/** Writes bytes under a plain file name into the temporary folder, replacing a file of that name. */
export async function writeTempFile(fileName: string, bytes: Uint8Array): Promise<void> {
  await callShell("fs", "writeFile", { path: fileName, baseDir: "temp", data: toBase64(bytes) });
}

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await callShell("fs", "writeTextFile", { path, contents });
}

export function readTextFile(path: string): Promise<string> {
  return callShell<string>("fs", "readTextFile", { path });
}
