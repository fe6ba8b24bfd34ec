import { chromium } from "playwright-core";

/** Debian's Chromium; no tool ever downloads a browser of its own. */
export const CHROMIUM_PATH = process.env.CORVANE_CHROMIUM ?? "/usr/bin/chromium";

export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];

/** A headless Chromium; each launch runs on a fresh temporary profile of its own. */
export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM_PATH, headless: true, args: CHROMIUM_ARGS });
}
