// Takes screenshots of the document pages to look at: the editor with its preview, a list with
// a selection, the Record Payment dialog and the detail view, in both themes.
// Usage: node document-screenshots.mjs [folder] (after a build).
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchBrowser } from "./browser.mjs";
import { seedBusiness } from "./seedBusiness.mjs";
import { startServer } from "./server.mjs";

const folder = resolve(process.argv[2] ?? "screenshots");
mkdirSync(folder, { recursive: true });
const server = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1366, height: 860 } });
  const page = await context.newPage();
  const shot = async (name) => {
    await page.waitForTimeout(700);
    await page.screenshot({ path: join(folder, `${name}.png`) });
    console.log(join(folder, `${name}.png`));
  };
  const email = `shots.${Date.now()}@example.co.zw`;
  await page.goto(new URL("/login", server.url).href);
  await page.getByRole("button", { name: /set up your account/i }).click();
  await page.getByLabel("Email").fill(email);
  await page.getByLabel("Password").fill("secret-pass");
  await page.getByRole("button", { name: "Create Account" }).click();
  await page.locator(".sidebar").waitFor();
  const { backend, userId } = await seedBusiness(server, email);
  const { data: documents } = await backend
    .from("documents")
    .insert(
      [
        ["Invoice", "SR-INV-0001", "Acme Ltd", 230, 100, "partial", "2025-03-05", "2025-04-05"],
        ["Invoice", "SR-INV-0002", "Borrowdale Builders", 1150, null, "unpaid", "2025-03-07", null],
        ["Invoice", "SR-INV-0003", "Acme Ltd", 57.5, 57.5, "paid", "2025-03-09", null],
      ].map(([type, number, client, total, paid, paymentStatus, date, due]) => ({
        user_id: userId,
        type,
        document_number: number,
        client_name: client,
        client_address: "12 Samora Machel Ave, Harare",
        total,
        amount_paid: paid,
        payment_status: paymentStatus,
        status: paymentStatus === "paid" ? "paid" : "draft",
        date,
        due_date: due,
        currency_symbol: "$",
      })),
    )
    .select();

  await page.goto(new URL("/create?type=Invoice", server.url).href);
  await page.getByPlaceholder("Start typing to search clients...").fill("ac");
  await page.getByRole("option", { name: /Acme Ltd/ }).click();
  const description = page.getByPlaceholder("Item description or search products...").first();
  await description.click();
  await shot("editor-suggestions-light");
  await page.getByRole("option", { name: /Cement/ }).click();
  await page.getByLabel("Qty").first().fill("4");
  await page.getByRole("button", { name: "Add Item" }).click();
  await page.getByPlaceholder("Item description or search products...").nth(1).fill("Labour");
  await page.getByLabel("Price").nth(1).fill("80");
  await page.locator('iframe[title="PDF Preview"]').waitFor({ timeout: 15000 });
  await shot("editor-light");

  await page.goto(new URL("/invoices", server.url).href);
  await page.getByRole("checkbox", { name: "Select SR-INV-0001" }).check();
  await page.getByRole("checkbox", { name: "Select SR-INV-0002" }).check();
  await shot("list-selection-light");
  await page.getByRole("button", { name: "Record payment" }).first().click();
  await shot("record-payment-light");
  await page.getByRole("button", { name: "Cancel" }).click();

  await page.goto(new URL(`/document/${documents[0].id}`, server.url).href);
  await page.locator('iframe[title="Document preview"]').waitFor({ timeout: 15000 });
  await shot("view-light");

  await page.getByRole("button", { name: "Toggle theme" }).click();
  await shot("view-dark");
  await page.goto(new URL("/invoices", server.url).href);
  await page.getByRole("checkbox", { name: "Select SR-INV-0003" }).check();
  await shot("list-selection-dark");
  await page.getByRole("button", { name: "Record payment" }).first().click();
  await shot("record-payment-dark");
  await page.getByRole("button", { name: "Cancel" }).click();
  await page.goto(new URL("/create?type=Receipt", server.url).href);
  await page.getByPlaceholder("Start typing to search clients...").fill("Borrowdale");
  await page.getByPlaceholder("Item description or search products...").first().fill("Gate");
  await page.getByLabel("Price").first().fill("250");
  await page.locator('iframe[title="PDF Preview"]').waitFor({ timeout: 15000 });
  await shot("editor-receipt-dark");

  await page.setViewportSize({ width: 800, height: 1000 });
  await page.goto(new URL("/invoices", server.url).href);
  await shot("list-narrow-dark");
  await page.goto(new URL("/create?type=Quote", server.url).href);
  await shot("editor-narrow-dark");
} finally {
  await browser.close();
  await server.stop();
}
