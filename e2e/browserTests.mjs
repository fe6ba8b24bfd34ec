import { after, afterEach, before } from "node:test";
import { launchBrowser } from "./browser.mjs";
import { startServer } from "./server.mjs";

/**
 * What every browser test file sets up: one corvane-server serving the build and one Chromium
 * for the whole file, and for each test a fresh context (closed after the test) that
 * `newPage()` gives it with its page.
 */
export function browserTests(viewport) {
  let server;
  let browser;
  let context;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });
  afterEach(async () => {
    await context?.close();
    context = undefined;
  });
  return {
    get server() {
      return server;
    },
    at: (path) => new URL(path, server.url).href,
    /** `options` adds to the context's, such as a `storageState` to start signed in. */
    async newPage(options = {}) {
      context = await browser.newContext({ viewport, acceptDownloads: true, ...options });
      return { context, page: await context.newPage() };
    },
  };
}

// Keeps the links the page of `context` opens in new windows in `window.openedLinks`; the
// windows still open. WhatsApp is answered here, so that no test reaches the network.
export async function recordOpenedLinks(context) {
  await context.addInitScript(() => {
    const open = window.open;
    window.openedLinks = [];
    window.open = function (url, ...rest) {
      window.openedLinks.push(String(url));
      return open.call(this, url, ...rest);
    };
  });
  await context.route("https://wa.me/**", (route) =>
    route.fulfill({ contentType: "text/html", body: "WhatsApp" }),
  );
}

let accounts = 0;

/** A fresh address for a new account: unique within the run and across runs. */
export const newEmail = (who = "owner") => `${who}${++accounts}.${Date.now()}@example.co.zw`;

/** Sets up an account on the sign-in page and waits until the signed-in app shows. */
export async function signUp(page, at, email, password = "secret-pass") {
  await page.goto(at("/login"));
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill(email);
  await page.getByLabel("Password").fill(password);
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
}
