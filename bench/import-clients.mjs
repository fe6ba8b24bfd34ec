// Imports a CSV file of 10,000 clients through the clients page in headless Chromium against
// corvane-server: from choosing the file to the summary, so reading, mapping, the preview and
// the one-transaction write all count. Prints the time beside the target; never fails on speed.
import { launchBrowser } from "../e2e/browser.mjs";
import { startServer } from "../e2e/server.mjs";

const CLIENTS = 10_000;
const TARGET_MS = 5000;

const lines = ["Name;Email;Phone;Address"];
for (let i = 1; i <= CLIENTS; i++)
  lines.push(`Client ${i};c${i}@example.co.zw;077${i};"${i} Main St\nHarare"`);

const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await (await browser.newContext()).newPage();
  await page.goto(new URL("/login", server.url).href);
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill(`bench.${Date.now()}@example.co.zw`);
  await page.getByLabel("Password").fill("bench-pass");
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
  await page.getByRole("link", { name: "Clients" }).first().click();
  await page.getByRole("button", { name: "Import CSV" }).click();
  const dialog = page.getByRole("dialog", { name: "Import clients from CSV" });
  const started = performance.now();
  await dialog.getByLabel("CSV file").setInputFiles({
    name: "clients.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(lines.join("\n")),
  });
  await dialog.getByRole("button", { name: `Import ${CLIENTS} clients` }).click();
  await dialog.getByText(`Import finished: ${CLIENTS} added`).waitFor({ timeout: 120_000 });
  const elapsed = performance.now() - started;
  console.log(
    `CSV import of ${CLIENTS} clients, file to summary: ${(elapsed / 1000).toFixed(2)} s (target: under ${TARGET_MS / 1000} s)`,
  );
} finally {
  await browser.close();
  await server.stop();
}
