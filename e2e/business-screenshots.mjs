// Screenshots of the business pages with sample data, to look at:
// node business-screenshots.mjs [folder] [page ...] (after a build).
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { createClient } from "@supabase/supabase-js";
import { launchBrowser } from "./browser.mjs";
import { startServer } from "./server.mjs";

const folder = resolve(process.argv[2] ?? "screenshots");
const only = process.argv.slice(3);
const wanted = (name) => only.length === 0 || only.some((prefix) => name.startsWith(prefix));
mkdirSync(folder, { recursive: true });

const isoDaysAgo = (days) => new Date(Date.now() - days * 86400000).toISOString().slice(0, 10);

async function seed(server, email, password) {
  const backend = createClient(server.url, server.anonKey, { auth: { persistSession: false } });
  const { data } = await backend.auth.signInWithPassword({ email, password });
  const user_id = data.user.id;
  await backend.from("business_settings").insert({
    user_id,
    business_name: "Green Valley Traders",
    address: "12 Samora Machel Ave, Harare",
    currency_code: "USD",
    currency_symbol: "$",
    tax_rate: 15,
  });
  const clients = ["Green Valley Farms", "Mutare Hardware", "Bulawayo Steel Works"];
  const { data: stored } = await backend
    .from("clients")
    .insert(
      clients.map((name) => ({
        user_id,
        name,
        email: `${name.split(" ")[0].toLowerCase()}@example.co.zw`,
      })),
    )
    .select();
  await backend.from("products").insert([
    {
      user_id,
      name: "Cement 50kg",
      price: 12.5,
      unit: "bag",
      sku: "CEM-50",
      track_stock: true,
      stock_qty: 4,
    },
    { user_id, name: "Site survey", price: 150, unit: "hr", track_stock: false },
  ]);
  const documents = [
    ["Invoice", 0, 1150, "sent", "partial", 500, 0],
    ["Invoice", 20, 2300, "paid", "paid", 2300, 1],
    ["Invoice", 45, 800, "overdue", null, 0, 2],
    ["Quote", 3, 640, "draft", null, null, 0],
    ["Quote", 70, 980, "accepted", null, null, 1],
    ["Receipt", 20, 2300, "paid", "paid", 2300, 1],
    ["Delivery Note", 10, 0, "delivered", null, null, 2],
    ["Invoice", 100, 1500, "sent", null, 0, 0],
  ].map(([type, days, total, status, payment_status, amount_paid, client], index) => ({
    user_id,
    type,
    document_number: `${type.slice(0, 3).toUpperCase()}-${String(index + 1).padStart(4, "0")}`,
    date: isoDaysAgo(days),
    due_date: type === "Invoice" ? isoDaysAgo(days - 30) : null,
    total,
    tax_rate: 15,
    status,
    payment_status,
    amount_paid,
    client_id: stored[client].id,
    client_name: clients[client],
    currency_symbol: "$",
  }));
  await backend.from("documents").insert(documents);
  await backend.auth.signOut();
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 900 },
    reducedMotion: "reduce",
  });
  const page = await context.newPage();
  // A tall window shows the whole page, whose body scrolls on its own.
  const shot = async (name, height = 2100) => {
    if (!wanted(name)) return;
    const { width } = page.viewportSize();
    await page.setViewportSize({ width, height });
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(folder, `${name}.png`) });
    console.log(join(folder, `${name}.png`));
  };
  const open = async (path) => {
    await page.locator(".sidebar").waitFor();
    await page.evaluate((target) => {
      window.history.pushState({}, "", target);
      window.dispatchEvent(new PopStateEvent("popstate"));
    }, path);
  };

  const email = `shots.${Date.now()}@example.co.zw`;
  await page.goto(new URL("/login", server.url).href);
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill(email);
  await page.getByLabel("Password").fill("secret-pass");
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
  await shot("dashboard-empty");
  await seed(server, email, "secret-pass");

  for (const theme of ["light", "dark"]) {
    if (theme === "dark") await page.getByRole("button", { name: "Toggle theme" }).first().click();
    await open("/clients");
    await open("/");
    await shot(`dashboard-${theme}`);
    await open("/clients");
    await page
      .getByText("Green Valley Farms")
      .first()
      .click()
      .catch(() => {});
    await shot(`clients-${theme}`);
    if (wanted(`client-dialog-${theme}`)) {
      await page.getByRole("button", { name: "Edit" }).click();
      await shot(`client-dialog-${theme}`, 900);
      await page.getByRole("button", { name: "Cancel" }).click();
    }
    await open("/products");
    await shot(`products-${theme}`);
    if (wanted(`product-dialog-${theme}`)) {
      await page.getByRole("button", { name: "Edit Cement 50kg" }).click();
      await shot(`product-dialog-${theme}`, 900);
      await page.getByRole("button", { name: "Cancel" }).click();
    }
    await open("/reports");
    await page
      .getByRole("button", { name: "All Time" })
      .click()
      .catch(() => {});
    await shot(`reports-${theme}`);
    for (const tab of [
      "profile",
      "appearance",
      "templates",
      "signature",
      "documents",
      "reminders",
      "data",
    ]) {
      await open(`/settings?tab=${tab}`);
      await shot(`settings-${tab}-${theme}`, 900);
    }
  }
  await page.setViewportSize({ width: 800, height: 900 });
  await open("/clients");
  await shot("clients-narrow");
  await open("/settings?tab=profile");
  await shot("settings-narrow");
} finally {
  await browser.close();
  await server.stop();
}
