/**
 * Offers the CSV text as a file. The desktop window has no downloads of its own, so there the
 * shell's save dialog takes the file; a plain browser downloads it.
 */
export async function downloadCsv(text: string, fileName: string): Promise<void> {
  const bridge = window.corvaneDesktop;
  if (bridge?.saveFile) {
    await bridge.saveFile({
      defaultPath: fileName,
      contents: text,
      filters: [{ name: "CSV", extensions: ["csv"] }],
    });
    return;
  }
  const url = URL.createObjectURL(new Blob([text], { type: "text/csv;charset=utf-8;" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
