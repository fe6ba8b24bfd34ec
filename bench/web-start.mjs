// Prints what the page loads before its first PDF (JavaScript and CSS, raw, gzip and
// brotli) and how long headless Chromium takes from navigation start to an
// interactive sign-in form, against corvane-server serving web/dist.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launchBrowser } from "../e2e/browser.mjs";
import { startServer } from "../e2e/server.mjs";

const dist = join(dirname(fileURLToPath(import.meta.url)), "../web/dist");
const RUNS = 7;
const BROTLI_TARGET = 300 * 1024;

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function sizes(file) {
  const raw = readFileSync(join(dist, file));
  return {
    raw: raw.length,
    gzip: gzipSync(raw, { level: 9 }).length,
    brotli: brotliCompressSync(raw, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length,
  };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  // Every script and style sheet the app fetches from its start to a signed-in dashboard.
  const context = await browser.newContext();
  const page = await context.newPage();
  const loaded = new Set();
  page.on("response", (response) => {
    const type = response.request().resourceType();
    if (type === "script" || type === "stylesheet") loaded.add(new URL(response.url()).pathname);
  });
  await page.goto(new URL("/login", server.url).href);
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill(`bench.${Date.now()}@example.co.zw`);
  await page.getByLabel("Password").fill("bench-pass");
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
  await page.waitForLoadState("networkidle");
  await context.close();

  const total = { raw: 0, gzip: 0, brotli: 0 };
  console.log("JavaScript and CSS loaded before the first PDF:");
  for (const path of [...loaded].sort()) {
    const size = sizes(path.replace(/^\//, ""));
    for (const key of Object.keys(total)) total[key] += size[key];
    console.log(
      `  ${path.padEnd(40)} raw ${kb(size.raw).padStart(10)}  gzip ${kb(size.gzip).padStart(9)}  brotli ${kb(size.brotli).padStart(9)}`,
    );
  }
  console.log(
    `  ${"total".padEnd(40)} raw ${kb(total.raw).padStart(10)}  gzip ${kb(total.gzip).padStart(9)}  brotli ${kb(total.brotli).padStart(9)}  (target: brotli at most ${kb(BROTLI_TARGET)})`,
  );

  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const fresh = await browser.newContext();
    const tab = await fresh.newPage();
    await tab.goto(new URL("/login", server.url).href, { waitUntil: "commit" });
    const handle = await tab.waitForFunction(
      () => {
        const email = document.querySelector("input[type=email]");
        const submit = document.querySelector("form button[type=submit]");
        return email && submit && !submit.disabled ? performance.now() : false;
      },
      undefined,
      { polling: "raf" },
    );
    times.push(await handle.jsonValue());
    await fresh.close();
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(
    `Navigation start to an interactive sign-in form (${RUNS} fresh loads): median ${median.toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms`,
  );
} finally {
  await browser.close();
  await server.stop();
}
