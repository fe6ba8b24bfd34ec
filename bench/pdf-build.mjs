// Median time to build an invoice into a data link, as the editor's live preview does: a
// one-page 20-line invoice in each block design and a 200-line invoice, in Node.js and in
// headless Chromium. Prints figures beside the targets; never fails on speed.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../e2e/browser.mjs";

const here = import.meta.dirname;
const web = path.resolve(here, "../web");
const RUNS = 9;
const WARM_UPS = 2;
const JIT_WARM_UPS = 8;
const ONE_PAGE_TARGET_MS = 150;
const LONG_TARGET_MS = 1500;
const CHINESE_NAME = "王小明贸易有限公司";

// The page's own bundler, from the page's dependencies.
const vite = await import(pathToFileURL(createRequire(`${web}/`).resolve("vite")).href);

async function bundle(outDir, format) {
  await vite.build({
    root: web,
    // The page's own configuration, whose plugins read the fonts' character maps.
    configFile: path.join(web, "vite.config.ts"),
    logLevel: "warn",
    build: {
      outDir,
      emptyOutDir: true,
      minify: true,
      lib: {
        entry: path.join(here, "pdf-bench-entry.ts"),
        formats: [format],
        name: "pdfBench",
        fileName: () => "pdf-bench.js",
      },
      rolldownOptions: { output: { codeSplitting: false } },
    },
  });
  return path.join(outDir, "pdf-bench.js");
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const pageLabel = (pages) => (pages === 1 ? "1 page " : `${pages} pages`);

async function measure(timeOne, design, lineCount) {
  for (let run = 0; run < WARM_UPS; run++) await timeOne(design, lineCount);
  const times = [];
  for (let run = 0; run < RUNS; run++) times.push(await timeOne(design, lineCount));
  return median(times);
}

async function report(where, bench) {
  console.log(`\n${where}: median of ${RUNS} builds into a data link`);
  const first = await bench.timeDataLink("modern", 20);
  console.log(`  first build (loads the PDF writer and fonts)  ${first.toFixed(0).padStart(6)} ms`);
  // The engine compiles its hot paths over the first builds; those are not the steady figure.
  for (let run = 0; run < JIT_WARM_UPS; run++) await bench.timeDataLink("modern", 20);
  for (const design of bench.designIds) {
    const ms = await measure(bench.timeDataLink, design, 20);
    const pages = await bench.pageCount(design, 20);
    console.log(
      `  ${design.padEnd(12)} 20 lines, ${pageLabel(pages)}  ${ms.toFixed(1).padStart(8)} ms  (target at most ${ONE_PAGE_TARGET_MS} ms)`,
    );
  }
  const long = await measure(bench.timeDataLink, "modern", 200);
  const pages = await bench.pageCount("modern", 200);
  console.log(
    `  ${"modern".padEnd(12)} 200 lines, ${pageLabel(pages)} ${long.toFixed(1).padStart(7)} ms  (target at most ${LONG_TARGET_MS} ms)`,
  );
  // A client's name in Chinese brings in the one large fallback font.
  const inChinese = (design, lines) => bench.timeDataLink(design, lines, CHINESE_NAME);
  const chineseFirst = await inChinese("modern", 20);
  console.log(
    `  first build with a Chinese name (loads its font) ${chineseFirst.toFixed(0).padStart(4)} ms`,
  );
  const chinese = await measure(inChinese, "modern", 20);
  console.log(
    `  ${"modern".padEnd(12)} 20 lines, Chinese name ${chinese.toFixed(1).padStart(8)} ms`,
  );
}

const work = mkdtempSync(path.join(tmpdir(), "corvane-pdf-bench-"));
try {
  const nodeBundle = await bundle(path.join(work, "node"), "es");
  await report("Node.js", await import(pathToFileURL(nodeBundle).href));

  const browserBundle = await bundle(path.join(work, "browser"), "iife");
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setContent("<!doctype html><title>PDF benchmark</title>");
    await page.addScriptTag({ content: readFileSync(browserBundle, "utf8") });
    const inPage = {
      designIds: await page.evaluate(() => window.pdfBench.designIds),
      timeDataLink: (design, lines, client) =>
        page.evaluate(
          ([d, l, c]) => window.pdfBench.timeDataLink(d, l, c),
          [design, lines, client],
        ),
      pageCount: (design, lines) =>
        page.evaluate(([d, l]) => window.pdfBench.pageCount(d, l), [design, lines]),
    };
    await report("Headless Chromium", inPage);
  } finally {
    await browser.close();
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
