// How the pages feel with years of documents: headless Chromium against corvane-server, once
// with 100 documents and once with 10,000 (3 lines each) and 500 clients, seeded through the
// client. Each figure runs from the user's input event to the first frame drawn after the page
// shows its answer, and prints as the median of a few runs beside the same figure at 100.
import { launchBrowser } from "../e2e/browser.mjs";
import { signUp } from "../e2e/browserTests.mjs";
import { backendFor } from "../e2e/seedBusiness.mjs";
import { startServer } from "../e2e/server.mjs";

// The document counts to measure at (by default 100 and 10,000), as arguments.
const SCALES = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [100, 10_000];
const CLIENTS = 500;
const EDITOR_LINES = 200;
const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const PASSWORD = "bench-pass";

const LISTS = [
  { label: "Quotations", type: "Quote", route: "/quotations" },
  { label: "Invoices", type: "Invoice", route: "/invoices" },
  { label: "Delivery Notes", type: "Delivery Note", route: "/delivery-notes" },
  { label: "Receipts", type: "Receipt", route: "/receipts" },
];

// A fixed pseudo-random sequence, so both scales and every run of the bench see the same data.
function sequence(seed) {
  let state = seed;
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
    return state / 2_147_483_648;
  };
}

const STATUSES = {
  Quote: ["draft", "sent", "sent", "accepted", "rejected", "invoiced", "expired"],
  Invoice: ["draft", "sent", "sent", "paid", "paid", "paid", "overdue"],
  "Delivery Note": ["draft", "sent", "sent"],
  Receipt: ["paid"],
};
const TYPE_WEIGHTS = [
  ["Quote", 0.3],
  ["Invoice", 0.4],
  ["Delivery Note", 0.12],
  ["Receipt", 0.18],
];
const PRODUCTS = ["Cement 50kg", "Roofing sheet", "River sand", "Door frame", "Paint 20L"];

function pick(random, values) {
  return values[Math.floor(random() * values.length)];
}

function weightedType(random) {
  let roll = random();
  for (const [type, weight] of TYPE_WEIGHTS) {
    roll -= weight;
    if (roll < 0) return type;
  }
  return "Quote";
}

const isoDate = (date) => date.toISOString().slice(0, 10);

/** One document over the last two years and its three lines. */
function seededDocument(random, index, clients, ownerId) {
  const type = weightedType(random);
  const status = pick(random, STATUSES[type]);
  const date = new Date(Date.UTC(2025, 0, 1) + Math.floor(random() * 715) * 86_400_000);
  const lines = Array.from({ length: 3 }, (_, position) => ({
    name: pick(random, PRODUCTS),
    price: Math.round(random() * 50_000) / 100,
    quantity: 1 + Math.floor(random() * 20),
    unit: "EA",
    sort_order: position,
  }));
  const subtotal = lines.reduce((sum, line) => sum + line.price * line.quantity, 0);
  const total = Math.round(subtotal * 115) / 100;
  const client = clients[Math.floor(random() * clients.length)];
  const paid = status === "paid" ? total : type === "Invoice" && random() < 0.15 ? total / 2 : 0;
  return {
    document: {
      user_id: ownerId,
      type,
      document_number: `${type.slice(0, 3).toUpperCase()}-${String(index).padStart(5, "0")}`,
      client_id: client.id,
      client_name: client.name,
      client_address: client.address,
      date: isoDate(date),
      due_date: type === "Invoice" ? isoDate(new Date(date.getTime() + 30 * 86_400_000)) : null,
      subject: `Supply and delivery, order ${index}`,
      status,
      payment_status:
        type === "Invoice" ? (paid >= total ? "paid" : paid > 0 ? "partial" : "unpaid") : null,
      amount_paid: type === "Invoice" ? paid : null,
      total,
      tax_rate: 15,
      currency_code: "USD",
      currency_symbol: "$",
      notes: "Prices valid for 30 days.",
    },
    lines,
  };
}

const check = ({ data, error }) => {
  if (error) throw new Error(error.message);
  return data;
};

/** Seeds the business; answers the editor's invoice of many lines and one of three lines. */
async function seed(backend, ownerId, documentCount) {
  const random = sequence(documentCount);
  let shortId;
  check(
    await backend.from("business_settings").insert({
      user_id: ownerId,
      business_name: "Sunrise Hardware",
      currency_symbol: "$",
      tax_rate: 15,
      doc_prefix: "SR",
    }),
  );
  const clients = check(
    await backend
      .from("clients")
      .insert(
        Array.from({ length: CLIENTS }, (_, index) => ({
          user_id: ownerId,
          name: `Client ${String(index).padStart(3, "0")} Trading`,
          address: `${index + 1} Samora Machel Avenue, Harare`,
        })),
      )
      .select("id, name, address"),
  );
  check(
    await backend
      .from("products")
      .insert(
        PRODUCTS.map((name, index) => ({ user_id: ownerId, name, price: 10 + index, unit: "EA" })),
      ),
  );
  for (let start = 0; start < documentCount; start += 1000) {
    const batch = Array.from({ length: Math.min(1000, documentCount - start) }, (_, k) =>
      seededDocument(random, start + k, clients, ownerId),
    );
    const stored = check(
      await backend
        .from("documents")
        .insert(batch.map((entry) => entry.document))
        .select("id, type"),
    );
    shortId ??= stored.find((document) => document.type === "Invoice")?.id;
    const lines = stored.flatMap(({ id }, k) =>
      batch[k].lines.map((line) => ({ ...line, document_id: id })),
    );
    check(await backend.from("document_items").insert(lines));
  }
  // The editor's document: one invoice of many lines.
  const [long] = check(
    await backend
      .from("documents")
      .insert({
        ...seededDocument(random, documentCount, clients, ownerId).document,
        type: "Invoice",
      })
      .select("id"),
  );
  check(
    await backend.from("document_items").insert(
      Array.from({ length: EDITOR_LINES }, (_, position) => ({
        document_id: long.id,
        name: `${pick(random, PRODUCTS)} lot ${position + 1}`,
        price: 10,
        quantity: 1 + (position % 9),
        sort_order: position,
      })),
    ),
  );
  if (!shortId) throw new Error(`no invoice among the first documents seeded at ${documentCount}`);
  return { longId: long.id, shortId };
}

// Installed in the page before each timed input: remembers when the first input event of the
// kind named arrived and, from then on, checks at every frame whether the page shows the
// answer; the figure ends after that frame's rendering (a message posted from its callback).
function armTimer(page, event, ready, argument) {
  return page.evaluate(
    ([eventName, readySource, readyArgument]) => {
      const isReady = new Function("argument", `return (${readySource})(argument);`);
      const before = isReady.call(null, { ...readyArgument, probe: true });
      let started = null;
      const onInput = (inputEvent) => {
        if (started === null) started = inputEvent.timeStamp;
      };
      window.addEventListener(eventName, onInput, { capture: true });
      window.__benchFigure = new Promise((resolve, reject) => {
        const deadline = performance.now() + 300_000;
        const frame = () => {
          if (performance.now() > deadline) {
            reject(new Error(`the page never got ready (${String(before)})`));
            return;
          }
          if (started !== null && isReady({ ...readyArgument, before })) {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
              window.removeEventListener(eventName, onInput, { capture: true });
              resolve(performance.now() - started);
            };
            channel.port2.postMessage(null);
            return;
          }
          requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      });
    },
    [event, ready.toString(), argument ?? {}],
  );
}

async function timed(page, event, ready, act, argument) {
  await armTimer(page, event, ready, argument);
  await act();
  return page.evaluate(() => window.__benchFigure);
}

// Conditions evaluated inside the page. A "probe" call returns the state before the input.
const listShowsRows = ({ placeholder }) =>
  document.querySelector(`input[placeholder="${placeholder}"]`) !== null &&
  document.querySelector(
    'input[type=checkbox][aria-label^="Select "]:not([aria-label="Select all"])',
  ) !== null;

const countChanged = ({ probe, before }) => {
  const label = [...document.querySelectorAll("span")].find((span) =>
    /^\d+ (Quote|Invoice|Delivery Note|Receipt)s?$/.test(span.textContent ?? ""),
  )?.textContent;
  return probe ? label : label !== undefined && label !== before;
};

const firstRowChanged = ({ probe, before }) => {
  const box = document.querySelector(
    'input[type=checkbox][aria-label^="Select "]:not([aria-label="Select all"])',
  );
  const label = box?.getAttribute("aria-label");
  return probe ? label : label !== undefined && label !== before;
};

const selectionShown = () =>
  [...document.querySelectorAll("span")].some((span) =>
    /^\d+ selected$/.test(span.textContent ?? ""),
  );

const dashboardShown = () =>
  location.pathname === "/" &&
  [...document.querySelectorAll("div")].some((div) =>
    / \d+ total documents$/.test(div.textContent ?? ""),
  ) &&
  document.querySelectorAll(".recharts-surface").length >= 3 &&
  ![...document.querySelectorAll(".card")].some((card) => card.textContent?.includes("---"));

const reportsShown = () =>
  location.pathname === "/reports" &&
  [...document.querySelectorAll("button")].some((button) =>
    button.textContent?.includes("Export CSV"),
  );

const lineCountChanged = ({ probe, before }) => {
  const count = document.querySelectorAll('input[aria-label="Description"]').length;
  return probe ? count : count !== before;
};

const amountChanged = ({ probe, before, line }) => {
  const text = document.querySelectorAll(".line-item-amount")[line]?.textContent;
  return probe ? text : text !== undefined && text !== before;
};

const inputValueChanged = ({ probe, before }) => {
  const value = document.querySelector("input")?.value;
  return probe ? value : value !== before;
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function openFromProducts(page, link, ready, argument) {
  const sidebar = page.locator(".sidebar");
  await sidebar.getByRole("link", { name: /^Products/ }).click();
  await page.waitForURL("**/products");
  return timed(
    page,
    "click",
    ready,
    () => sidebar.getByRole("link", { name: link }).click(),
    argument,
  );
}

async function repeat(runs, measure) {
  const figures = [];
  for (let run = 0; run < runs; run++) figures.push(await measure(run));
  return median(figures);
}

async function measureScale(browser, documentCount) {
  const server = await startServer();
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  try {
    const page = await context.newPage();
    page.on("crash", () => console.error(`The page crashed at ${documentCount} documents`));
    const at = (path) => new URL(path, server.url).href;
    const email = `bench.${documentCount}.${Date.now()}@example.co.zw`;
    await signUp(page, at, email, PASSWORD);
    const { backend, userId } = await backendFor(server, email, PASSWORD);
    process.stdout.write(`Seeding ${documentCount} documents... `);
    const { longId, shortId } = await seed(backend, userId, documentCount);
    console.log("done");
    await page.reload();
    await page.locator(".sidebar").waitFor();

    // Each figure is printed as it is measured, so a run cut short still shows what it measured.
    const figures = new Proxy(
      {},
      {
        set(target, name, value) {
          console.log(`  ${documentCount} documents, ${String(name)}: ${value.toFixed(1)} ms`);
          target[name] = value;
          return true;
        },
      },
    );
    for (const list of LISTS) {
      const placeholder = `Search ${list.type.toLowerCase()}s...`;
      figures[`open ${list.label}`] = await repeat(RUNS, () =>
        openFromProducts(page, new RegExp(`^${list.label}`), listShowsRows, { placeholder }),
      );
    }

    // Search, chips, sort and select-all on the invoices, the longest list.
    await page
      .locator(".sidebar")
      .getByRole("link", { name: /^Invoices/ })
      .click();
    await page.waitForFunction(listShowsRows, { placeholder: "Search invoices..." });
    const search = page.getByLabel("Search", { exact: true });
    figures["search keystroke"] = await repeat(RUNS, async () => {
      await search.fill("");
      await page.waitForFunction(() => !document.querySelector('[aria-label="Clear search"]'));
      await search.focus();
      return timed(page, "keydown", countChanged, () => page.keyboard.press("7"));
    });
    await search.fill("");
    figures["chip change"] = await repeat(RUNS, (run) =>
      timed(page, "click", countChanged, () =>
        page.getByRole("button", { name: run % 2 ? "All" : "Draft", exact: true }).click(),
      ),
    );
    await page.getByRole("button", { name: "All", exact: true }).click();
    const sort = page.getByLabel("Sort");
    figures.sort = await repeat(RUNS, (run) =>
      timed(page, "change", firstRowChanged, () =>
        sort.selectOption(run % 2 ? "date_desc" : "amount_desc"),
      ),
    );
    figures["select all"] = await repeat(RUNS, async () => {
      const figure = await timed(page, "click", selectionShown, () =>
        page.getByLabel("Select all").click(),
      );
      await page.getByLabel("Select all").click();
      await page.getByText(/^\d+ selected$/).waitFor({ state: "detached" });
      return figure;
    });

    figures["open dashboard"] = await repeat(RUNS, () =>
      openFromProducts(page, /^Dashboard/, dashboardShown),
    );
    figures["open reports"] = await repeat(RUNS, () =>
      openFromProducts(page, /^Reports/, reportsShown),
    );

    // The same keystroke in an invoice of three lines: what the editor's page costs by itself,
    // for reading what its two hundred lines add.
    figures["editor keystroke, 3 lines"] = await measureEditorKeystroke(
      page,
      at(`/create?id=${shortId}`),
      3,
    );
    figures["editor keystroke"] = await measureEditorKeystroke(
      page,
      at(`/create?id=${longId}`),
      EDITOR_LINES,
    );
    figures["editor add line"] = await repeat(RUNS, () =>
      timed(page, "click", lineCountChanged, () =>
        page.getByRole("button", { name: "Add Item" }).click(),
      ),
    );
    return figures;
  } finally {
    await context.close();
    await server.stop();
  }
}

// Typing in the price of the middle line of the invoice open at `address`, whose lines number
// `lines`: a digit, then its removal, and so on.
async function measureEditorKeystroke(page, address, lines) {
  await page.goto(address);
  await page.waitForFunction(
    (count) => document.querySelectorAll('input[aria-label="Description"]').length === count,
    lines,
  );
  const line = Math.floor(lines / 2);
  const price = page.getByLabel("Price").nth(line);
  await price.fill("10");
  await price.focus();
  return repeat(RUNS, (run) =>
    timed(page, "keydown", amountChanged, () => page.keyboard.press(run % 2 ? "Backspace" : "5"), {
      line,
    }),
  );
}

// The same keystroke figure in a page holding nothing but one input: what the browser and this
// way of measuring take on their own (the wait for the next frame among them), for reading the
// editor's figure against.
async function measureKeystrokeFloor(browser) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  try {
    const page = await context.newPage();
    await page.setContent('<input aria-label="Floor" value="10">');
    await page.getByLabel("Floor").focus();
    return await repeat(RUNS, (run) =>
      timed(page, "keydown", inputValueChanged, () =>
        page.keyboard.press(run % 2 ? "Backspace" : "5"),
      ),
    );
  } finally {
    await context.close();
  }
}

const TARGETS = {
  "search keystroke": "under 100 ms",
  "chip change": "under 100 ms",
  sort: "under 100 ms",
  "editor keystroke": "under 16 ms",
  "editor keystroke, 3 lines": "none, for scale",
  "editor add line": "under 50 ms",
};

const browser = await launchBrowser();
try {
  const figures = new Map();
  for (const scale of SCALES) figures.set(scale, await measureScale(browser, scale));
  const [small, large] = SCALES.map((scale) => figures.get(scale));
  // The table of both scales; a run at one scale alone has printed its figures already.
  if (small && large) {
    console.log(
      `\nMedians of ${RUNS} runs, from the input to the first frame that shows the answer (web root: ${process.env.CORVANE_WEB_ROOT ?? "web/dist"})`,
    );
    console.log(
      `  ${"".padEnd(26)} ${"100 docs".padStart(10)} ${"10,000 docs".padStart(12)}  ratio  target`,
    );
    const ms = (value) => `${value.toFixed(1)} ms`;
    for (const name of Object.keys(large)) {
      const target = TARGETS[name] ?? "under 500 ms at 10,000, at most 1.5x the figure at 100";
      console.log(
        `  ${name.padEnd(26)} ${ms(small[name]).padStart(10)} ${ms(large[name]).padStart(12)}  ${(large[name] / small[name]).toFixed(1).padStart(4)}x  ${target}`,
      );
    }
  }
  const floor = await measureKeystrokeFloor(browser);
  console.log(`  a keystroke in a page with only one input, for scale: ${floor.toFixed(1)} ms`);
} finally {
  await browser.close();
}
