import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { beforeEach, describe, it } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const tests = browserTests({ width: 1280, height: 900 });
let page;

beforeEach(async () => {
  ({ page } = await tests.newPage());
});

const at = tests.at;
const notice = (text) => page.locator(".toast").getByText(text, { exact: true }).first().waitFor();
const sidebarLink = (name) => page.locator(".sidebar").getByRole("link", { name, exact: true });
const localIso = (date) =>
  `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
const daysAgo = (days) => {
  const date = new Date();
  date.setDate(date.getDate() - days);
  return localIso(date);
};

/** A new account signed in in the browser, and a backend client signed in as the same user. */
async function newAccount() {
  const email = newEmail("business");
  await signUp(page, at, email);
  const { backend, userId } = await backendFor(tests.server, email);
  return {
    backend,
    userId,
    async insertDocuments(rows) {
      const result = await backend
        .from("documents")
        .insert(rows.map((row) => ({ user_id: userId, currency_symbol: "$", ...row })));
      assert.equal(result.error, null);
    },
  };
}

async function openFromSidebar(name) {
  await sidebarLink(name).click();
}

/** The checklist's product and client steps, done through their pages' dialogs. */
async function addFirstProductAndClient() {
  await openFromSidebar("Products");
  await page.getByRole("button", { name: "Add Product" }).click();
  await page.getByLabel("Name").fill("Cement 50kg");
  await page.getByRole("dialog").getByRole("button", { name: "Add Product" }).click();
  await notice("Product added");
  await openFromSidebar("Clients");
  await page.getByRole("button", { name: "Add Client" }).click();
  await page.getByLabel("Full Name").fill("Mutare Hardware");
  await page.getByRole("dialog").getByRole("button", { name: "Add Client" }).click();
  await notice("Client added");
}

const statValue = (label) =>
  page.getByRole("button", { name: label, exact: true }).locator(".stat-value");

describe("dashboard", () => {
  it("advances the checklist as the business is set up, shows the figures and hides for good", async () => {
    const account = await newAccount();
    const percent = page.getByTestId("progress-percent");
    await percent.getByText("0%").waitFor();
    const startHere = page.locator("[data-step]", { hasText: "Start here" });
    assert.equal(await startHere.getAttribute("data-step"), "profile");

    await page.locator('[data-step="profile"]').click();
    await page.getByLabel("Business Name").fill("Green Valley Traders");
    await page.getByLabel("Business Address").fill("12 Samora Machel Ave, Harare");
    await page.getByRole("button", { name: "Save Business Profile" }).click();
    await notice("Settings saved successfully");
    await page.getByRole("button", { name: "Documents" }).click();
    await page.getByLabel("Default Tax Rate (%)").fill("0");
    await page.getByRole("button", { name: "Save Document Settings" }).click();
    await notice("Settings saved successfully");

    await addFirstProductAndClient();

    await account.insertDocuments([
      {
        type: "Invoice",
        document_number: "INV-0001",
        date: daysAgo(0),
        total: 1000,
        amount_paid: 400,
        payment_status: "partial",
        status: "sent",
        client_name: "Mutare Hardware",
      },
      { type: "Quote", document_number: "QUO-0001", date: daysAgo(0), total: 250, status: "draft" },
    ]);
    await openFromSidebar("Dashboard");
    await percent.getByText("71%").waitFor();
    await page.getByText("Nicely done — 5 of 7 steps complete. Keep going!").waitFor();
    assert.equal(await page.locator('[data-step="money"]').getAttribute("data-done"), "true");
    assert.equal(await startHere.getAttribute("data-step"), "logo");
    // A part payment leaves only the balance outstanding, as on the reports.
    assert.equal(await statValue("Total Revenue").textContent(), "$1,000.00");
    assert.equal(await statValue("Outstanding").textContent(), "$600.00");
    assert.equal(await statValue("Quotations").textContent(), "1");
    assert.equal(await statValue("Clients").textContent(), "1");
    await page.locator("tbody tr", { hasText: "INV-0001" }).waitFor();

    // Each open step leads to the place where it is done.
    await page.locator('[data-step="logo"]').click();
    await page.getByRole("button", { name: "Upload Logo" }).waitFor();
    await page.goBack();
    await page.locator('[data-step="signature"]').click();
    await page.getByRole("button", { name: "Upload Signature" }).waitFor();
    await page.goBack();

    await page.getByRole("button", { name: "Hide setup guide" }).click();
    assert.equal(await page.getByRole("region", { name: "Getting started" }).count(), 0);
    await page.reload();
    await statValue("Clients").getByText("1").waitFor();
    assert.equal(await page.getByText("Get started with Corvane Enterprise").count(), 0);
    assert.equal(await page.evaluate(() => localStorage.getItem("cv.getStarted.hidden")), "1");
  });
});

describe("clients and products", () => {
  it("adds, edits and deletes a client and a product", async () => {
    await newAccount();
    await openFromSidebar("Clients");
    await page.getByText("No clients").waitFor();
    await page.getByRole("button", { name: "Add Client" }).click();
    // A name of spaces does nothing.
    await page.getByLabel("Full Name").fill("   ");
    await page.getByRole("dialog").getByRole("button", { name: "Add Client" }).click();
    await page.getByLabel("Full Name").fill("Green Valley Farms");
    await page.getByLabel("Email").fill("accounts@gvf.co.zw");
    await page.getByRole("dialog").getByRole("button", { name: "Add Client" }).click();
    await notice("Client added");
    assert.equal(await page.getByRole("dialog").count(), 0);
    await page.getByText("1 clients").waitFor();

    await page.getByRole("button", { name: /Green Valley Farms/ }).click();
    await page.getByRole("heading", { name: "Green Valley Farms" }).waitFor();
    await page.getByRole("button", { name: "Edit" }).click();
    await page.getByLabel("Full Name").fill("Green Valley Estates");
    await page.getByRole("button", { name: "Save Changes" }).click();
    await notice("Client updated");
    await page.getByRole("heading", { name: "Green Valley Estates" }).waitFor();
    await page.getByRole("button", { name: /Green Valley Estates/ }).waitFor();

    await page.getByRole("button", { name: "Delete" }).click();
    await page.getByText("Delete Green Valley Estates? This cannot be undone.").waitFor();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await notice("Client deleted");
    await page.getByText("Select a client to view details").waitFor();
    await page.getByText("0 clients").waitFor();

    await openFromSidebar("Products");
    await page.getByText("No products yet").waitFor();
    await page.getByRole("button", { name: "Add Product" }).click();
    await page.getByLabel("Name").fill("Roofing sheets");
    await page.getByLabel("SKU / Code").fill("RF-300");
    await page.getByLabel("Track stock quantity for this product").check();
    await page.getByLabel("Current Stock").fill("5");
    await page.getByRole("dialog").getByRole("button", { name: "Add Product" }).click();
    await notice("Product added");
    const row = page.locator("tbody tr", { hasText: "Roofing sheets" });
    assert.equal(await row.locator("td").nth(2).textContent(), "$0.00");
    assert.equal(await row.locator("[data-low-stock]").getAttribute("data-low-stock"), "true");

    await page.getByRole("button", { name: "Edit Roofing sheets" }).click();
    await page.getByLabel("Default Price").fill("12.5");
    await page.getByLabel("Current Stock").fill("6");
    await page.getByRole("button", { name: "Save Changes" }).click();
    await notice("Product updated");
    assert.equal(await row.locator("td").nth(2).textContent(), "$12.50");
    assert.equal(await row.locator("[data-low-stock]").getAttribute("data-low-stock"), "false");
    await page.getByLabel("Search products").fill("rf-3");
    await page.getByText("1 items").waitFor();

    await page.getByRole("button", { name: "Delete Roofing sheets" }).click();
    await page.getByText('Delete "Roofing sheets"? This cannot be undone.').waitFor();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await notice("Product deleted");
    await page.getByText("No products yet").waitFor();
  });
});

describe("reports", () => {
  it("sums each period's invoices and receipts and exports the CSV", async () => {
    const account = await newAccount();
    const now = new Date();
    const lastMonth = localIso(new Date(now.getFullYear(), now.getMonth() - 1, 15));
    const lastYear = localIso(new Date(now.getFullYear() - 1, 5, 15));
    await account.insertDocuments([
      {
        type: "Invoice",
        date: daysAgo(0),
        due_date: daysAgo(-30),
        total: 115,
        tax_rate: 15,
        client_name: "Mutare Hardware",
        notes: "Bank transfer within 30 days",
      },
      { type: "Receipt", date: daysAgo(0), total: 50 },
      {
        type: "Invoice",
        date: lastMonth,
        total: 200,
        amount_paid: 200,
        payment_status: "paid",
        client_name: "Gweru Mills",
      },
      { type: "Invoice", date: lastYear, total: 300, client_name: "Kadoma Co" },
    ]);
    await openFromSidebar("Reports");
    const figure = (label) =>
      page.getByRole("region", { name: label, exact: true }).getByTestId("figure-value");
    const expectations = [
      ["This Month", "$115.00", "$50.00"],
      ["Last Month", "$200.00", "$200.00"],
      [
        "This Quarter",
        now.getMonth() % 3 === 0 ? "$115.00" : "$315.00",
        now.getMonth() % 3 === 0 ? "$50.00" : "$250.00",
      ],
      [
        "This Year",
        now.getMonth() === 0 ? "$115.00" : "$315.00",
        now.getMonth() === 0 ? "$50.00" : "$250.00",
      ],
      ["All Time", "$615.00", "$250.00"],
    ];
    for (const [period, invoiced, collected] of expectations) {
      await page.getByRole("button", { name: period }).click();
      await figure("Invoiced").getByText(invoiced, { exact: true }).waitFor();
      assert.equal(await figure("Collected").textContent(), collected, period);
      assert.equal(await figure("Outstanding").textContent(), "$415.00", period);
    }
    assert.equal(await figure("VAT Collected").textContent(), "$15.00");

    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Export CSV" }).click();
    const file = await download;
    assert.equal(file.suggestedFilename(), "corvane-report-all.csv");
    const rows = (await readFile(await file.path(), "utf8")).split("\n");
    assert.equal(rows[0], '"Corvane Report","All Time"');
    assert.equal(rows[4], '"Invoiced Total","USD","615.00"');
    assert.equal(rows[15], '"60+ days","USD","300.00"');
    assert.deepEqual(rows.slice(18), [
      '"Kadoma Co","USD","300.00"',
      '"Gweru Mills","USD","200.00"',
      '"Mutare Hardware","USD","115.00"',
    ]);
    await notice("Report exported");

    // While another period is read, the figures shown are marked as not yet its own.
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route("**/rest/v1/rpc/report_figures", async (route) => {
      await held;
      await route.continue();
    });
    await page.getByRole("button", { name: "This Month" }).click();
    await page.locator('[aria-busy="true"]').waitFor();
    assert.equal(await figure("Invoiced").textContent(), "$615.00");
    release();
    await figure("Invoiced").getByText("$115.00", { exact: true }).waitFor();
    await page.locator('[aria-busy="false"]').waitFor();
    await page.unroute("**/rest/v1/rpc/report_figures");

    // Opened afresh, the page reads no documents: the backend works the figures out, in one call.
    const reads = [];
    page.on("response", (response) => {
      const url = new URL(response.url());
      if (url.pathname === "/rest/v1/documents" || url.pathname.startsWith("/rest/v1/rpc/report"))
        reads.push(url.pathname);
    });
    await page.goto(at("/reports"));
    await figure("Invoiced").getByText("$115.00", { exact: true }).waitFor();
    assert.deepEqual(reads, ["/rest/v1/rpc/report_figures"]);
  });
});

describe("figures in two currencies", () => {
  it("pays a ZWG invoice in two parts beside a USD one; the dashboard and the reports agree and count each payment once", async () => {
    const account = await newAccount();
    await account.insertDocuments([
      {
        type: "Invoice",
        document_number: "INV-0001",
        date: daysAgo(0),
        due_date: daysAgo(-30),
        total: 300,
        currency_code: "ZWG",
        currency_symbol: "ZiG",
        status: "sent",
        client_name: "Mutare Hardware",
      },
      {
        type: "Invoice",
        document_number: "INV-0002",
        date: daysAgo(0),
        due_date: daysAgo(-30),
        total: 100,
        currency_code: "USD",
        status: "sent",
        client_name: "Gweru Mills",
      },
    ]);
    const dashboardFigures = async (label) => {
      await openFromSidebar("Dashboard");
      const figures = page
        .getByRole("button", { name: label, exact: true })
        .getByTestId("stat-figure");
      await figures.nth(1).waitFor();
      return figures.allTextContents();
    };
    const reportFigure = (currency, label) =>
      page
        .getByRole("region", { name: `Figures in ${currency}` })
        .getByRole("region", { name: label, exact: true })
        .getByTestId("figure-value");
    /** The reports' figures for this month, per currency, as [invoiced, collected, outstanding]. */
    const reportFigures = async () => {
      await openFromSidebar("Reports");
      await reportFigure("ZWG", "Invoiced").waitFor();
      const read = (currency) =>
        Promise.all(
          ["Invoiced", "Collected", "Outstanding"].map((label) =>
            reportFigure(currency, label).textContent(),
          ),
        );
      return { USD: await read("USD"), ZWG: await read("ZWG") };
    };

    // The link's name carries the count of open invoices.
    const openInvoices = () =>
      page
        .locator(".sidebar")
        .getByRole("link", { name: /^Invoices/ })
        .click();

    // The first part through the payment dialog.
    await openInvoices();
    const row = page.locator("tbody tr", { hasText: "INV-0001" });
    await row.getByRole("button", { name: "Record payment" }).click();
    const dialog = page.getByRole("dialog", { name: "Record Payment" });
    await dialog.getByRole("spinbutton").fill("120");
    await dialog.getByRole("button", { name: "Save Payment" }).click();
    await notice("Payment recorded");

    // The business's currency comes first; no figure adds dollars to ZiG.
    assert.deepEqual(await dashboardFigures("Total Revenue"), ["$100.00", "ZiG 300.00"]);
    assert.deepEqual(await dashboardFigures("Outstanding"), ["$100.00", "ZiG 180.00"]);
    assert.deepEqual(await reportFigures(), {
      USD: ["$100.00", "$0.00", "$100.00"],
      ZWG: ["ZiG 300.00", "ZiG 120.00", "ZiG 180.00"],
    });

    // The second part by marking it paid, which makes its receipt.
    await openInvoices();
    await row.getByRole("button", { name: "Mark paid + receipt" }).click();
    await page.waitForURL(/\/document\//);
    const { data: receipts } = await account.backend
      .from("documents")
      .select("id, currency_code, amount_paid, source_document_id")
      .eq("type", "Receipt");
    const { data: invoices } = await account.backend
      .from("documents")
      .select("id")
      .eq("document_number", "INV-0001");
    assert.deepEqual(
      receipts.map(({ currency_code, amount_paid, source_document_id }) => [
        currency_code,
        amount_paid,
        source_document_id,
      ]),
      [["ZWG", 300, invoices[0].id]],
    );

    // The receipt repeats the two payments, so Collected stays at the 300 paid.
    assert.deepEqual(await dashboardFigures("Outstanding"), ["$100.00", "ZiG 0.00"]);
    assert.deepEqual(await reportFigures(), {
      USD: ["$100.00", "$0.00", "$100.00"],
      ZWG: ["ZiG 300.00", "ZiG 300.00", "ZiG 0.00"],
    });
  });
});

describe("settings", () => {
  it("lets the form be edited only once the stored settings have answered, so they cannot overwrite an edit", async () => {
    const { backend, userId } = await newAccount();
    const stored = await backend
      .from("business_settings")
      .insert({ user_id: userId, business_name: "Sunrise Hardware" });
    assert.equal(stored.error, null);
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route(
      (url) => url.pathname === "/rest/v1/business_settings",
      async (route) => {
        if (route.request().method() !== "GET") return route.continue();
        const response = await route.fetch();
        await held;
        return route.fulfill({ response });
      },
    );
    await page.goto(at("/settings?tab=profile"));
    await page.getByText("Loading settings...").waitFor();
    assert.equal(await page.getByLabel("Business Name").count(), 0, "the defaults were editable");
    release();
    const name = page.getByLabel("Business Name");
    await name.waitFor();
    assert.equal(await name.inputValue(), "Sunrise Hardware");
    await name.fill("Sunrise Hardware & Paint");
    assert.equal(await name.inputValue(), "Sunrise Hardware & Paint");
  });

  it("checks the form, previews the prefix, and accepts only small PNG or JPEG images", async () => {
    await newAccount();
    const uploads = [];
    page.on("request", (request) => {
      if (request.url().includes("/storage/v1/object") && request.method() !== "GET") {
        uploads.push(request.url());
      }
    });
    await page.goto(at("/settings?tab=documents"));
    await page.getByLabel("Document Prefix").fill("inv");
    assert.equal(await page.getByLabel("Document Prefix").inputValue(), "INV");
    assert.equal(
      await page.getByTestId("prefix-preview").textContent(),
      "Preview: INV-0001, INV-0042",
    );
    await page.getByLabel("Default Tax Rate (%)").fill("100.5");
    await page.getByRole("button", { name: "Save Document Settings" }).click();
    await notice("Tax rate must be between 0 and 100");

    await page.getByRole("button", { name: "Business Profile" }).click();
    await page.getByLabel("Email Address").fill("owner@shop");
    await page.getByRole("button", { name: "Save Business Profile" }).click();
    await notice("Enter a valid business email address");

    await page.getByRole("button", { name: "Appearance" }).click();
    const logo = page.getByLabel("Logo file");
    await logo.setInputFiles({
      name: "logo.gif",
      mimeType: "image/gif",
      buffer: Buffer.from("GIF89a"),
    });
    await notice("Logo must be a PNG or JPG image");
    await logo.setInputFiles({
      name: "big.jpg",
      mimeType: "image/jpeg",
      buffer: Buffer.alloc(2 * 1024 * 1024, 1),
    });
    await notice("Logo must be 1MB or smaller");
    assert.deepEqual(uploads, []);

    const png = Buffer.from(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
      "base64",
    );
    await logo.setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: png });
    await notice("Logo uploaded");
    assert.equal(uploads.length, 1);
    await page.getByRole("img", { name: "Business logo" }).waitFor();

    await page.getByRole("button", { name: "Signature" }).click();
    await page
      .getByLabel("Signature file")
      .setInputFiles({ name: "sig.png", mimeType: "image/png", buffer: png });
    await notice("Signature added — remember to Save");
    await page.getByRole("img", { name: "Signature" }).waitFor();

    // The logo upload saved the whole form, the refused tax rate included.
    await page.reload();
    await page.getByRole("button", { name: "Documents" }).click();
    assert.equal(await page.getByLabel("Default Tax Rate (%)").inputValue(), "100.5");
    assert.equal(await page.getByLabel("Document Prefix").inputValue(), "INV");
    // A form loaded from the stored row, with its ids and timestamps, saves again.
    await page.getByLabel("Default Tax Rate (%)").fill("15");
    await page.getByRole("button", { name: "Business Profile" }).click();
    assert.equal(await page.getByLabel("Email Address").inputValue(), "owner@shop");
    await page.getByLabel("Email Address").fill("owner@shop.co.zw");
    await page.getByRole("button", { name: "Save Business Profile" }).click();
    await notice("Settings saved successfully");
  });

  it("exports a backup from one account and imports it into another", async () => {
    const first = await newAccount();
    await first.backend.from("clients").insert({ user_id: first.userId, name: "Bulawayo Steel" });
    await first.insertDocuments([
      { type: "Quote", document_number: "QUO-0042", date: daysAgo(1), total: 99 },
    ]);
    await page.goto(at("/settings?tab=data"));
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Export Backup" }).click();
    const file = await download;
    assert.match(file.suggestedFilename(), /^corvane-backup-\d{4}-\d{2}-\d{2}\.json$/);
    await notice("Backup downloaded");
    const text = await readFile(await file.path(), "utf8");

    await page.getByRole("button", { name: "Sign Out" }).click();
    await page.waitForURL((url) => url.pathname === "/login");
    await newAccount();
    await page.goto(at("/settings?tab=data"));
    page.once("dialog", (dialog) => {
      assert.equal(
        dialog.message(),
        "Import this backup? It will add the backed-up clients and documents to your current account.",
      );
      dialog.accept();
    });
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Import Backup" }).click();
    await (await chooser).setFiles({
      name: "backup.json",
      mimeType: "application/json",
      buffer: Buffer.from(text),
    });
    await notice("Restored 1 documents and 1 clients");
    await openFromSidebar("Clients");
    await page.getByRole("button", { name: /Bulawayo Steel/ }).waitFor();
  });
});

describe("a new business", () => {
  it("completes the getting-started checklist through the pages alone", async () => {
    await newAccount();
    await page.getByTestId("progress-percent").getByText("0%").waitFor();
    const png = Buffer.from(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
      "base64",
    );

    await page.locator('[data-step="profile"]').click();
    await page.getByLabel("Business Name").fill("Kopje Supplies");
    await page.getByLabel("Business Address").fill("3 Herbert Chitepo St, Mutare");
    await page.getByRole("button", { name: "Save Business Profile" }).click();
    await notice("Settings saved successfully");
    await page.getByRole("button", { name: "Documents" }).click();
    await page.getByLabel("Default Tax Rate (%)").fill("15");
    await page.getByRole("button", { name: "Save Document Settings" }).click();
    await notice("Settings saved successfully");
    await page.getByRole("button", { name: "Appearance" }).click();
    await page
      .getByLabel("Logo file")
      .setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: png });
    await notice("Logo uploaded");
    await page.getByRole("button", { name: "Signature" }).click();
    await page
      .getByLabel("Signature file")
      .setInputFiles({ name: "sig.png", mimeType: "image/png", buffer: png });
    await notice("Signature added — remember to Save");
    await page.getByRole("button", { name: "Save Signature" }).click();
    await notice("Settings saved successfully");

    await addFirstProductAndClient();

    // The first document, written in the editor, opened from the dashboard's quick actions.
    await openFromSidebar("Dashboard");
    await page.locator(".quick-action", { hasText: "New Invoice" }).click();
    await page.getByPlaceholder("Start typing to search clients...").fill("mutare");
    await page.getByRole("option", { name: /Mutare Hardware/ }).click();
    await page.getByPlaceholder("Item description or search products...").first().fill("cem");
    await page.getByRole("option", { name: /Cement 50kg/ }).click();
    await page.getByRole("button", { name: "Save Invoice" }).click();
    await notice("Document saved");

    await openFromSidebar("Dashboard");
    await page.getByText("You’re all set — Corvane Enterprise is ready to go").waitFor();
  });
});
