// Takes screenshots to look at: the sign-in page, the layout in both themes and
// the open command palette. Usage: node screenshots.mjs [folder] (after a build).
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchBrowser } from "./browser.mjs";
import { startServer } from "./server.mjs";

const folder = resolve(process.argv[2] ?? "screenshots");
mkdirSync(folder, { recursive: true });
const server = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const shot = async (name) => {
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(folder, `${name}.png`) });
    console.log(join(folder, `${name}.png`));
  };

  await page.goto(new URL("/login", server.url).href);
  await shot("sign-in");
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill("tendai.moyo@example.co.zw");
  await page.getByLabel("Password").fill("secret-pass");
  await shot("set-up");
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
  await shot("layout-light");
  await page.keyboard.press("Control+k");
  await shot("palette-light");
  await page.keyboard.press("Escape");
  await page.getByRole("button", { name: "Toggle theme" }).click();
  await page.locator(".sidebar").getByRole("link", { name: "Invoices" }).click();
  await shot("layout-dark");
  await page.keyboard.press("Control+k");
  await page.getByPlaceholder("Search commands...").pressSequentially("new");
  await page.keyboard.press("ArrowDown");
  await shot("palette-dark");
  await page.keyboard.press("Escape");
  await page.setViewportSize({ width: 800, height: 900 });
  await shot("narrow");
} finally {
  await browser.close();
  await server.stop();
}
