/**
 * Offers the CSV text as a file. The desktop window has no downloads of its own, so there the
 * shell's save dialog takes the file; a plain browser downloads it. Resolves false when the
 * user cancelled the save dialog, so that callers announce only a file that exists.
 */
export async function downloadCsv(text: string, fileName: string): Promise<boolean> {
  const bridge = window.corvaneDesktop;
  if (bridge?.saveFile) {
    const result = await bridge.saveFile({
      defaultPath: fileName,
      contents: text,
      filters: [{ name: "CSV", extensions: ["csv"] }],
    });
    return !result.canceled;
  }
  const url = URL.createObjectURL(new Blob([text], { type: "text/csv;charset=utf-8;" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
  return true;
}
