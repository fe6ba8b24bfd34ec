import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFile } from "node:fs/promises";
import { beforeEach, describe, it } from "node:test";
import { browserTests, newEmail, recordOpenedLinks, signUp } from "./browserTests.mjs";
import { seedBusiness } from "./seedBusiness.mjs";

const tests = browserTests({ width: 1366, height: 900 });
let context;
let page;

beforeEach(async () => {
  ({ context, page } = await tests.newPage());
});

const at = tests.at;
const notice = (text) => page.locator(".toast").getByText(text, { exact: true }).first().waitFor();
const waitForPath = (path) =>
  page.waitForURL((url) => url.pathname + url.search === path, { timeout: 10000 });
const rowOf = (text) => page.locator("tbody tr", { hasText: text });
const templatePicker = () => page.getByTitle("Change PDF template");
const previewLink = () => page.locator('iframe[title="PDF Preview"]').getAttribute("src");
/** Waits until the editor shows a preview other than the one at `old` (null: any preview). */
const nextPreview = (old) =>
  page.waitForFunction(
    (previous) => {
      const link = document.querySelector('iframe[title="PDF Preview"]')?.src;
      return link && link !== previous;
    },
    old,
    { timeout: 15000 },
  );

async function pickTemplate(name) {
  await templatePicker().click();
  await page
    .getByRole("listbox", { name: "PDF Template" })
    .getByRole("option", { name, exact: true })
    .click();
}

// A 2 × 2 PNG in the brand's orange.
const LOGO_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVQI12M85MjDwMDAxMDAwMDAAAANlAETYOqS6QAAAABJRU5ErkJggg==",
  "base64",
);

/** Runs a poppler tool on a PDF's bytes, given on its standard input; answers its output. */
function poppler(bytes, tool, ...args) {
  assert.equal(bytes.subarray(0, 5).toString("latin1"), "%PDF-");
  return execFileSync(tool, args, { input: bytes, encoding: "utf8" });
}

const pdfText = (bytes) => poppler(bytes, "pdftotext", "-", "-");
// The list has two heading lines, then one line per image.
const pdfImageCount = (bytes) =>
  poppler(bytes, "pdfimages", "-list", "-").trim().split("\n").length - 2;
const previewBytes = async (title) =>
  Buffer.from(
    (await page.locator(`iframe[title="${title}"]`).getAttribute("src")).split(",")[1],
    "base64",
  );

/**
 * Downloads, prints and shares (WhatsApp, then e-mail) the document on the page as a user of a
 * plain browser does. Answers the downloaded file, the printed PDF, the two shared links and
 * the two files that sharing downloaded, each with the notice it gave.
 */
async function deliverInBrowser({ draftInvoice }) {
  const downloading = page.waitForEvent("download");
  await page.getByRole("button", { name: "Download", exact: true }).click();
  // A draft invoice first offers to be issued, once; it goes on as the draft it was made.
  if (draftInvoice) await keepAsDraft();
  const download = await downloading;
  const downloaded = {
    name: download.suggestedFilename(),
    bytes: await readFile(await download.path()),
  };
  const [printWindow] = await Promise.all([
    page.waitForEvent("popup"),
    page.getByRole("button", { name: "Print", exact: true }).click(),
  ]);
  await printWindow.waitForURL(/^blob:/);
  // The PDF was made by this page, which can read it back from its link.
  const printed = Buffer.from(
    await page.evaluate(
      async (link) => [...new Uint8Array(await (await fetch(link)).arrayBuffer())],
      printWindow.url(),
    ),
  );
  await printWindow.close();
  const shared = [];
  for (const entry of ["WhatsApp", "Email"]) {
    await page.getByRole("button", { name: "Share", exact: true }).click();
    const [file] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("menuitem", { name: new RegExp(`^${entry}`) }).click(),
    ]);
    const said = page.locator(".toast", { hasText: entry === "Email" ? "e-mail" : "WhatsApp" });
    shared.push({
      name: file.suggestedFilename(),
      bytes: await readFile(await file.path()),
      notice: await said.first().textContent(),
    });
    await page.getByRole("menu", { name: "Share Document" }).waitFor({ state: "detached" });
  }
  const [whatsapp, email] = (await page.evaluate(() => window.openedLinks)).filter(Boolean);
  return { downloaded, printed, whatsapp, email, shared };
}

const keepAsDraft = () =>
  page
    .getByRole("alertdialog")
    .getByRole("button", { name: "Continue as draft", exact: true })
    .click();

/** A fresh account with the seeded business, signed in in the browser. */
async function signedInBusiness() {
  const email = newEmail("docs");
  await signUp(page, at, email);
  return seedBusiness(tests.server, email);
}

async function insertDocuments(business, rows) {
  const { data, error } = await business.backend
    .from("documents")
    .insert(rows.map((row) => ({ user_id: business.userId, currency_symbol: "$", ...row })))
    .select();
  assert.equal(error, null);
  return data;
}

async function storedDocuments(business, type) {
  const { data } = await business.backend
    .from("documents")
    .select("*, items:document_items(*)")
    .eq("type", type)
    .order("created_at");
  return data;
}

async function storedSettings(business) {
  const { data } = await business.backend.from("business_settings").select("*").single();
  return data;
}

async function openList(label, path) {
  await page
    .locator(".sidebar")
    .getByRole("link", { name: new RegExp(label) })
    .click();
  await waitForPath(path);
}

describe("an invoice from start to receipt", () => {
  it("is written with a picked client and products, previewed, saved, part paid and marked paid", async () => {
    const business = await signedInBusiness();
    await openList("Invoices", "/invoices", "Search invoices...");
    // Once the list is drawn, the toolbar's button comes first; an empty list offers a second
    // one in its table.
    await page.getByPlaceholder("Search invoices...").waitFor();
    await page.getByRole("button", { name: "New Invoice" }).first().click();
    await waitForPath("/create?type=Invoice");

    await page.getByPlaceholder("Start typing to search clients...").fill("acme");
    await page.getByRole("option", { name: /Acme Ltd/ }).click();
    const description = page.getByPlaceholder("Item description or search products...");
    await description.first().fill("cem");
    await page.getByRole("option", { name: /Cement 50kg/ }).click();
    await page.getByLabel("Qty").first().fill("4");
    await page.getByRole("button", { name: "Add Item" }).click();
    await description.nth(1).click();
    await page
      .getByRole("listbox", { name: "Products" })
      .getByRole("option", { name: /RF-3M/ })
      .click();
    // 4 × 12.50 + 30 = 80, VAT 15 % from the settings: 92.
    await page.getByText("$92.00").first().waitFor();
    const preview = page.locator('iframe[title="PDF Preview"]');
    await preview.waitFor({ timeout: 15000 });
    assert.match(await preview.getAttribute("src"), /^data:application\/pdf;base64,/);
    // A worker writes the preview, so typing goes on while a long document is built: the page
    // itself has not loaded the PDF writer.
    const loaded = await page.evaluate(() =>
      performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname),
    );
    assert.ok(
      loaded.some((path) => path.includes("/pdfWorker")),
      loaded.join(" "),
    );
    assert.ok(!loaded.some((path) => path.includes("/pdfmake")), loaded.join(" "));

    await page.getByRole("button", { name: "Save Invoice" }).click();
    await notice("Document saved");
    await waitForPath("/invoices");
    const [invoice] = await storedDocuments(business, "Invoice");
    assert.equal(invoice.client_id !== null, true);
    assert.equal(invoice.total, 92);
    assert.deepEqual(
      invoice.items.map((item) => [item.name, item.price, item.quantity, item.unit]),
      [
        ["Cement 50kg", 12.5, 4, "bag"],
        ["Roofing sheet", 30, 1, "EA"],
      ],
    );

    const row = rowOf(invoice.document_number);
    await row.getByRole("button", { name: "Record payment" }).click();
    const dialog = page.getByRole("dialog", { name: "Record Payment" });
    await dialog.getByText(`${invoice.document_number} · Acme Ltd`).waitFor();
    assert.equal(await dialog.getByRole("spinbutton").inputValue(), "92.00");
    await dialog.getByText("No payments recorded yet").waitFor();
    await dialog.getByRole("spinbutton").fill("40");
    await dialog.getByRole("combobox").selectOption("Mobile Money");
    await dialog.getByLabel("Reference").fill("EC-771");
    await dialog.getByRole("button", { name: "Save Payment" }).click();
    await notice("Payment recorded");
    await row.getByText("partial", { exact: true }).waitFor();
    await row.getByText("$52.00 due").waitFor();

    // Opened again, the dialog lists the payment and offers the balance.
    await row.getByRole("button", { name: "Record payment" }).click();
    await dialog
      .getByRole("list", { name: "Payments" })
      .getByText("Mobile Money · EC-771")
      .waitFor();
    assert.equal(await dialog.getByRole("spinbutton").inputValue(), "52.00");
    await dialog.getByRole("button", { name: "Cancel" }).click();

    await row.getByRole("button", { name: "Mark paid + receipt" }).click();
    await page.waitForURL(/\/document\//);
    const [receipt] = await storedDocuments(business, "Receipt");
    await notice(`Receipt ${receipt.document_number} created`);
    await waitForPath(`/document/${receipt.id}`);
    await page.getByText(receipt.document_number, { exact: true }).waitFor();
    assert.equal(receipt.subject, `Payment received for ${invoice.document_number}`);
    assert.equal(receipt.payment_method, "Mobile Money");
    // Marking paid paid the balance: two payments, each counted once.
    const { data: payments } = await business.backend
      .from("payments")
      .select("amount, method, reference")
      .eq("document_id", invoice.id)
      .order("amount");
    assert.deepEqual(payments, [
      { amount: 40, method: "Mobile Money", reference: "EC-771" },
      { amount: 52, method: "Mobile Money", reference: null },
    ]);
  });
});

describe("copies", () => {
  it("converts a quote twice and duplicates a receipt", async () => {
    const business = await signedInBusiness();
    await insertDocuments(business, [
      {
        type: "Quote",
        document_number: "SR-QUO-0001",
        client_name: "Acme Ltd",
        status: "draft",
        total: 10,
      },
      {
        type: "Receipt",
        document_number: "SR-REC-0001",
        client_name: "Acme Ltd",
        status: "paid",
        payment_status: "paid",
        total: 10,
      },
    ]);
    await openList("Quotations", "/quotations", "Search quotes...");
    for (let round = 0; round < 2; round++) {
      await rowOf("SR-QUO-0001").getByRole("button", { name: "Convert to invoice" }).click();
      await page.waitForURL(/\/create\?id=/);
      await page.getByRole("button", { name: "Save Changes" }).waitFor();
      await page.goBack();
      await waitForPath("/quotations");
    }
    const invoices = await storedDocuments(business, "Invoice");
    assert.equal(invoices.length, 2);
    assert.notEqual(invoices[0].document_number, invoices[1].document_number);
    assert.deepEqual(
      invoices.map((row) => [row.status, row.payment_status]),
      [
        ["draft", "unpaid"],
        ["draft", "unpaid"],
      ],
    );
    await rowOf("SR-QUO-0001").getByText("invoiced", { exact: true }).waitFor();

    await openList("Receipts", "/receipts", "Search receipts...");
    await rowOf("SR-REC-0001").getByText("paid", { exact: true }).waitFor();
    await rowOf("SR-REC-0001").getByRole("button", { name: "Duplicate" }).click();
    await page.waitForURL(/\/create\?id=/);
    const receipts = await storedDocuments(business, "Receipt");
    assert.equal(receipts.length, 2);
    await notice(`Duplicated as ${receipts[1].document_number}`);
    assert.equal(receipts[1].status, "draft");
    assert.notEqual(receipts[1].document_number, "SR-REC-0001");
  });
});

describe("a list", () => {
  it("searches, filters, sorts, exports CSV and deletes in bulk", async () => {
    const business = await signedInBusiness();
    // Inserted oldest first, so the list (newest created first) starts with the last.
    for (const row of [
      {
        document_number: "SR-QUO-0001",
        client_name: 'The "Best" Shop',
        date: "2025-03-05",
        total: 50,
        status: "draft",
      },
      {
        document_number: "SR-QUO-0002",
        client_name: "acme ltd",
        date: "2025-03-07",
        total: 0,
        status: "accepted",
      },
      {
        document_number: "SR-QUO-0003",
        client_name: "Zulu Traders",
        date: "2025-03-01",
        total: 50,
        status: "draft",
      },
    ]) {
      await insertDocuments(business, [{ type: "Quote", notes: "Terms: 30 days", ...row }]);
    }
    const listRead = page.waitForResponse(
      (response) =>
        response.url().includes("/rest/v1/documents?") &&
        response.url().includes("type=eq.Quote") &&
        response.request().method() === "GET",
    );
    await openList("Quotations", "/quotations", "Search quotes...");
    // The list reads what its rows show; a document's notes wait until it is opened.
    const listed = await (await listRead).json();
    assert.equal(listed.length, 3);
    assert.ok(
      listed.every((row) => !("notes" in row)),
      JSON.stringify(listed[0]),
    );
    const numbers = () =>
      page.locator("tbody tr td:nth-child(2) > div:first-child").allTextContents();
    await page.getByText("3 Quotes").waitFor();
    assert.deepEqual(await numbers(), ["SR-QUO-0002", "SR-QUO-0001", "SR-QUO-0003"]);

    const sort = page.getByRole("combobox", { name: "Sort" });
    for (const [key, expected] of [
      ["date_asc", ["SR-QUO-0003", "SR-QUO-0001", "SR-QUO-0002"]],
      ["amount_desc", ["SR-QUO-0003", "SR-QUO-0001", "SR-QUO-0002"]],
      ["amount_asc", ["SR-QUO-0002", "SR-QUO-0003", "SR-QUO-0001"]],
      ["client_az", ["SR-QUO-0002", "SR-QUO-0001", "SR-QUO-0003"]],
      ["date_desc", ["SR-QUO-0002", "SR-QUO-0001", "SR-QUO-0003"]],
    ]) {
      await sort.selectOption(key);
      assert.deepEqual(await numbers(), expected, key);
    }

    await page.getByRole("button", { name: "Accepted", exact: true }).click();
    assert.deepEqual(await numbers(), ["SR-QUO-0002"]);
    await page.getByRole("button", { name: "Expired", exact: true }).click();
    await page.getByText("No Quotes found").waitFor();
    await page.getByText("Try clearing your filters").waitFor();
    assert.equal(await page.getByRole("button", { name: "CSV" }).isDisabled(), true);
    await page.getByRole("button", { name: "All", exact: true }).click();
    await page.getByRole("textbox", { name: "Search" }).fill("quo-000");
    await page.getByText("3 Quotes").waitFor();
    await page.getByRole("textbox", { name: "Search" }).fill("best");
    await page.getByText("1 Quote", { exact: true }).waitFor();
    await page.getByRole("textbox", { name: "Search" }).fill("   ");
    await page.getByText("3 Quotes").waitFor();

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "CSV" }).click(),
    ]);
    assert.match(download.suggestedFilename(), /^quote-\d{4}-\d{2}-\d{2}\.csv$/);
    assert.equal(
      await readFile(await download.path(), "utf8"),
      [
        '"Number","Type","Client","Date","Due Date","Status","Payment Status","Total","Currency"',
        '"SR-QUO-0002","Quote","acme ltd","2025-03-07","","accepted","","0","USD"',
        '"SR-QUO-0001","Quote","The ""Best"" Shop","2025-03-05","","draft","","50","USD"',
        '"SR-QUO-0003","Quote","Zulu Traders","2025-03-01","","draft","","50","USD"',
      ].join("\n"),
    );

    await page.getByRole("checkbox", { name: "Select SR-QUO-0003" }).check();
    await page.getByText("1 selected").waitFor();
    await page.getByRole("button", { name: "Delete Selected" }).click();
    await page.getByText("Permanently delete 1 selected document?").waitFor();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await notice("1 documents deleted");
    await page.getByText("2 Quotes").waitFor();

    await page.getByRole("button", { name: "Clear search" }).click();
    await page.getByRole("checkbox", { name: "Select all" }).check();
    await page.getByRole("button", { name: "Delete Selected" }).click();
    await page.getByText("Permanently delete 2 selected documents?").waitFor();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await notice("2 documents deleted");
    await page.getByText("Create your first quote to get started").waitFor();
    assert.equal((await storedDocuments(business, "Quote")).length, 0);
  });

  it("shows a long list's newest rows while the rest is read, and keeps a delete made meanwhile", async () => {
    const business = await signedInBusiness();
    const quotes = Array.from({ length: 75 }, (_, i) => ({
      type: "Quote",
      document_number: `LL-QUO-${String(i + 1).padStart(4, "0")}`,
      client_name: `Client ${i + 1}`,
      date: "2025-04-01",
      total: 10,
      status: "draft",
    }));
    await insertDocuments(business, quotes);
    // The whole list's first answer is read now, and given to the page only after the delete
    // below is done.
    let releaseWholeRead;
    const wholeReadHeld = new Promise((resolve) => {
      releaseWholeRead = resolve;
    });
    let held = false;
    await page.route(
      (url) => url.pathname === "/rest/v1/documents" && url.searchParams.get("type") === "eq.Quote",
      async (route) => {
        const url = new URL(route.request().url());
        if (route.request().method() !== "GET" || url.searchParams.has("limit") || held) {
          return route.continue();
        }
        held = true;
        const response = await route.fetch();
        await wholeReadHeld;
        return route.fulfill({ response });
      },
    );
    await openList("Quotations", "/quotations");
    // The count is the backend's before every row is read; the export waits for all of them.
    await page.getByText("75 Quotes").waitFor();
    assert.equal(await page.getByRole("button", { name: "CSV" }).isDisabled(), true);

    const firstRow = page.getByRole("checkbox", { name: /^Select LL-QUO-/ }).first();
    const deleted = (await firstRow.getAttribute("aria-label")).replace("Select ", "");
    await firstRow.check();
    await page.getByRole("button", { name: "Delete Selected" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await notice("1 documents deleted");
    releaseWholeRead();

    // The answer held back was read before the delete: the list is read again, without it.
    await page.getByText("74 Quotes").waitFor();
    await page.locator("button:enabled", { hasText: /^CSV$/ }).waitFor();
    await page.getByRole("textbox", { name: "Search" }).fill("LL-QUO-");
    await page.getByText("74 Quotes").waitFor();
    await page.getByRole("textbox", { name: "Search" }).fill(deleted);
    await page.getByText("No Quotes found").waitFor();
    assert.equal((await storedDocuments(business, "Quote")).length, 74);
  });

  it("downloads a row's full document with its items, and says when its PDF cannot be made", async () => {
    const business = await signedInBusiness();
    const [invoice] = await insertDocuments(business, [
      { type: "Invoice", document_number: "SR-INV-0009", client_name: "Acme Ltd", total: 36 },
    ]);
    const { error } = await business.backend
      .from("document_items")
      .insert({ document_id: invoice.id, name: "Roller blind", price: 12, quantity: 3 });
    assert.equal(error, null);
    await openList("Invoices", "/invoices");
    const downloading = page.waitForEvent("download");
    await rowOf("SR-INV-0009").getByRole("button", { name: "Download" }).click();
    await keepAsDraft();
    const download = await downloading;
    assert.equal(download.suggestedFilename(), "Invoice-SR-INV-0009.pdf");
    const text = pdfText(await readFile(await download.path()));
    for (const expected of ["SR-INV-0009", "Acme Ltd", "Roller blind", "36.00"]) {
      assert.ok(text.includes(expected), `${expected} in the row's PDF`);
    }

    // Modern draws the logo, which it cannot read.
    await business.backend
      .from("business_settings")
      .update({ pdf_template: "modern", logo_data_url: "data:image/png;base64,AAAA" })
      .eq("user_id", business.userId);
    await page.reload();
    await rowOf("SR-INV-0009").getByRole("button", { name: "Print" }).click();
    await keepAsDraft();
    await page.locator(".toast", { hasText: /^Print failed: Invalid image/ }).waitFor();
  });
});

describe("the editor", () => {
  it("saves once and leaves, however many previews were shown; Cancel leaves in one press", async () => {
    const business = await signedInBusiness();
    await openList("Invoices", "/invoices");
    await page.getByRole("button", { name: "New Invoice" }).first().click();
    await page.getByPlaceholder("Start typing to search clients...").fill("Walk-in customer");
    await page.getByPlaceholder("Item description or search products...").first().click();
    await page.getByRole("option", { name: /Cement 50kg/ }).click();
    await nextPreview(null);
    const first = await previewLink();
    await page.getByPlaceholder("e.g. Garden landscaping, Office supplies...").fill("Roof repairs");
    await nextPreview(first);

    const save = page.getByRole("button", { name: "Save Invoice" });
    await save.click();
    await notice("Document saved");
    await waitForPath("/invoices");
    assert.equal((await storedDocuments(business, "Invoice")).length, 1);
    assert.equal(await page.locator(".toast", { hasText: "Document saved" }).count(), 1);

    await page.getByRole("button", { name: "New Invoice" }).first().click();
    await page.getByPlaceholder("Start typing to search clients...").fill("Acme");
    await nextPreview(null);
    const again = await previewLink();
    await page.getByPlaceholder("Start typing to search clients...").fill("Acme Ltd");
    await nextPreview(again);
    await page.getByRole("button", { name: "Cancel" }).click();
    await waitForPath("/invoices");

    // Opened at its own address there is no page behind the editor: a save leaves for the list.
    await page.goto(at("/create?type=Quote"));
    await page.getByPlaceholder("Start typing to search clients...").fill("Walk-in customer");
    await page.getByPlaceholder("Item description or search products...").first().click();
    await page.getByRole("option", { name: /Cement 50kg/ }).click();
    await page.getByRole("button", { name: "Save Quote" }).click();
    await notice("Document saved");
    await waitForPath("/quotations");
    assert.equal((await storedDocuments(business, "Quote")).length, 1);
  });

  it("opens a stored document closed to input until it is read, so nothing typed is lost", async () => {
    const business = await signedInBusiness();
    const [quote] = await insertDocuments(business, [
      { type: "Quote", client_name: "Acme Ltd", date: "2026-11-02", total: 25 },
    ]);
    const item = { document_id: quote.id, name: "Cement 50kg", price: 25, quantity: 1 };
    assert.equal((await business.backend.from("document_items").insert(item)).error, null);
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route(
      (url) =>
        url.pathname === "/rest/v1/documents" && url.searchParams.get("id") === `eq.${quote.id}`,
      async (route) => {
        const response = await route.fetch();
        await held;
        return route.fulfill({ response });
      },
    );
    await page.goto(at(`/create?id=${quote.id}`));
    const client = page.getByPlaceholder("Start typing to search clients...");
    const save = page.getByRole("button", { name: "Save Changes" });
    await client.waitFor();
    assert.equal(await client.isDisabled(), true, "the defaults could be typed into");
    assert.equal(await save.isDisabled(), true, "the defaults could be saved over the quote");
    release();
    await page.waitForFunction(
      () => document.querySelector('input[placeholder="Start typing to search clients..."]')?.value,
    );
    assert.equal(await client.inputValue(), "Acme Ltd");
    await client.fill("Acme Holdings");
    await save.click();
    await notice("Document updated");
    const [stored] = await storedDocuments(business, "Quote");
    assert.equal(stored.client_name, "Acme Holdings");
  });

  it("shows Updating... while each preview is rebuilt, not only the first", async () => {
    await signedInBusiness();
    await page.goto(at("/create?type=Quote"));
    await nextPreview(null);
    // Counted in the frame callbacks, so only what was drawn counts.
    await page.evaluate(() => {
      window.updatingDrawn = 0;
      let shown = false;
      const watch = () => {
        const now = document.querySelector(".pdf-panel")?.textContent.includes("Updating...");
        if (now && !shown) window.updatingDrawn++;
        shown = now;
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    const client = page.getByPlaceholder("Start typing to search clients...");
    for (const name of ["A", "Ab", "Abc"]) {
      const shown = await previewLink();
      await client.fill(name);
      await nextPreview(shown);
    }
    assert.equal(await page.evaluate(() => window.updatingDrawn), 3);
  });

  it("stores a delivery note's total from hidden prices and keeps the orlesk fields", async () => {
    const business = await signedInBusiness();
    await openList("Delivery Notes", "/delivery-notes", "Search delivery notes...");
    await page.getByRole("button", { name: "New Delivery Note" }).first().click();
    await page.getByPlaceholder("Start typing to search clients...").fill("Walk-in customer");
    assert.equal(await page.getByText("Subject / Reference").count(), 0);
    assert.equal(await page.getByLabel("Price").count(), 0);
    await page.getByPlaceholder("Item description or search products...").first().click();
    await page.getByRole("option", { name: /River sand/ }).click();

    await pickTemplate("Orlesk");
    await notice("Template changed to orlesk");
    await page.getByText("Extra fields for the orlesk template").waitFor();
    await page.getByText("Transport & Food ($)").waitFor();
    await page
      .locator(".form-card", { hasText: "Quote Details" })
      .locator("input")
      .first()
      .fill("TIN-42");
    await page.getByLabel("Labour rate / unit").fill("7");
    assert.equal(await page.getByLabel("Unit", { exact: true }).inputValue(), "m³");

    await pickTemplate("Modern");
    await notice("Template changed to modern");
    assert.equal(await page.getByText("Quote Details").count(), 0);

    await page.getByRole("button", { name: "Save Delivery Note" }).click();
    await notice("Document saved");
    const [note] = await storedDocuments(business, "Delivery Note");
    // 45 at the default VAT of 15 %.
    assert.equal(note.total, 51.75);
    assert.equal(note.tin_number, "TIN-42");
    assert.equal(note.items[0].labour_rate, 7);
    assert.equal(note.status, "draft");
  });

  it("refuses a save without a client, and an unknown document is not found", async () => {
    await signedInBusiness();
    await page.goto(at("/create?type=Receipt"));
    await page.getByText("Paid in full ($0.00)").waitFor();
    await page.getByRole("button", { name: "Save Receipt" }).click();
    await notice("Client name is required");
    await page.getByPlaceholder("Start typing to search clients...").fill("Acme");
    await page.getByRole("button", { name: "Save Receipt" }).click();
    await notice("All items need a description");

    await page.goto(at("/document/00000000-0000-0000-0000-000000000000"));
    await page.getByText("Document not found.").waitFor();
    await page.locator(".toast", { hasText: /^Could not load document: / }).waitFor();
  });

  it("uploads a PNG logo to Storage for the settings and the preview, and refuses other files", async () => {
    const business = await signedInBusiness();
    await page.goto(at("/create?type=Quote"));
    await page.getByText("Add your logo in Settings before sending documents").waitFor();
    const logoFile = page.getByLabel("Logo file");
    for (const [file, refusal] of [
      [
        { name: "logo.gif", mimeType: "image/gif", buffer: LOGO_PNG },
        "Logo must be a PNG or JPG image",
      ],
      [
        { name: "logo.jpg", mimeType: "image/jpeg", buffer: Buffer.alloc(1048577) },
        "Logo must be 1MB or smaller",
      ],
    ]) {
      await logoFile.setInputFiles(file);
      await notice(refusal);
    }
    assert.equal((await storedSettings(business)).logo_url, null);
    const preview = page.locator('iframe[title="PDF Preview"]');
    await preview.waitFor({ timeout: 15000 });
    await page.getByText("Updating...").waitFor({ state: "hidden" });
    const withoutLogo = await preview.getAttribute("src");
    assert.equal(pdfImageCount(await previewBytes("PDF Preview")), 0);

    await logoFile.setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: LOGO_PNG });
    await notice("Logo uploaded");
    await page.getByText("Your logo will appear on the PDF").waitFor();
    const dataLink = `data:image/png;base64,${LOGO_PNG.toString("base64")}`;
    assert.equal(await page.getByAltText("Business logo").getAttribute("src"), dataLink);
    const settings = await storedSettings(business);
    assert.equal(settings.logo_data_url, dataLink);
    assert.match(
      settings.logo_url,
      new RegExp(`/storage/v1/object/public/business-logos/${business.userId}/logo-\\d+\\.png$`),
    );
    const stored = await fetch(settings.logo_url);
    assert.equal(stored.headers.get("content-type"), "image/png");
    assert.deepEqual(Buffer.from(await stored.arrayBuffer()), LOGO_PNG);
    await page.waitForFunction(
      (old) => document.querySelector('iframe[title="PDF Preview"]')?.src !== old,
      withoutLogo,
    );
    assert.equal(pdfImageCount(await previewBytes("PDF Preview")), 1);
  });
});

describe("the detail view", () => {
  it("keeps a design whose preview fails unsaved, and saves the next one once it shows", async () => {
    const business = await signedInBusiness();
    // Classic draws no logo; the designs that draw one cannot read this one.
    const { error } = await business.backend
      .from("business_settings")
      .update({ pdf_template: "classic", logo_data_url: "data:image/png;base64,AAAA" })
      .eq("user_id", business.userId);
    assert.equal(error, null);
    const [invoice] = await insertDocuments(business, [
      { type: "Invoice", document_number: "SR-INV-0007", client_name: "Acme Ltd", total: 10 },
    ]);
    const settingsWrites = [];
    page.on("request", (request) => {
      if (request.url().includes("/rest/v1/business_settings") && request.method() !== "GET")
        settingsWrites.push(request.method());
    });
    await page.goto(at(`/document/${invoice.id}`));
    const preview = page.locator('iframe[title="Document preview"]');
    await preview.waitFor({ timeout: 15000 });
    assert.equal(await templatePicker().innerText(), "Classic");

    await pickTemplate("Modern");
    await page
      .locator(".toast", { hasText: /^Could not switch template: Invalid image/ })
      .waitFor();
    await page.getByText("Preparing preview...").waitFor();
    assert.equal(await templatePicker().innerText(), "Modern");
    assert.deepEqual(settingsWrites, []);
    assert.equal((await storedSettings(business)).pdf_template, "classic");

    const saved = page.waitForResponse(
      (response) =>
        response.url().includes("/rest/v1/business_settings") &&
        response.request().method() !== "GET",
    );
    await pickTemplate("Minimal");
    await notice("Template changed to minimal");
    await preview.waitFor();
    assert.equal(await templatePicker().innerText(), "Minimal");
    assert.equal((await saved).ok(), true);
    assert.equal((await storedSettings(business)).pdf_template, "minimal");
  });
});

describe("narrow windows", () => {
  it("show the lists as cards and the editor without its preview at 900 px, not at 901", async () => {
    const business = await signedInBusiness();
    await insertDocuments(business, [
      { type: "Invoice", document_number: "SR-INV-0042", client_name: "Acme Ltd", total: 80 },
    ]);
    const shown = async (selector) => page.locator(selector).first().isVisible();
    for (const [width, narrow] of [
      [900, true],
      [901, false],
    ]) {
      await page.setViewportSize({ width, height: 900 });
      await page.goto(at("/invoices"));
      const [showing, hidden] = narrow
        ? [".mobile-doc-list", ".desktop-table-card"]
        : [".desktop-table-card", ".mobile-doc-list"];
      await page.locator(showing).getByText("SR-INV-0042").waitFor();
      assert.equal(await shown(hidden), false, `${hidden} at ${width} px`);
      await page.goto(at("/create?type=Invoice"));
      await page.locator(".document-editor").waitFor();
      assert.equal(await shown(".pdf-panel"), !narrow, `the preview at ${width} px`);
    }
  });
});

/** A stored invoice SR-INV-0007 of 57.50 for Acme Ltd, who has a phone and an e-mail address. */
async function storedAcmeInvoice(business) {
  const { data: acme } = await business.backend
    .from("clients")
    .update({ email: "accounts@acme.co.zw" })
    .eq("name", "Acme Ltd")
    .select()
    .single();
  const [invoice] = await insertDocuments(business, [
    {
      type: "Invoice",
      document_number: "SR-INV-0007",
      client_id: acme.id,
      client_name: "Acme Ltd",
      total: 57.5,
      tax_rate: 15,
    },
  ]);
  const { error } = await business.backend
    .from("document_items")
    .insert({ document_id: invoice.id, name: "Cement 50kg", price: 12.5, quantity: 4 });
  assert.equal(error, null);
  return invoice;
}

describe("print, download and share in a plain browser", () => {
  const storedInvoiceDelivered = {
    draftInvoice: true,
    fileName: "Invoice-SR-INV-0007.pdf",
    texts: ["SR-INV-0007", "Acme Ltd", "Cement 50kg", "$57.50"],
    greeting: "Hello Acme Ltd, here is your invoice SR-INV-0007 from Sunrise Hardware:",
    whatsappTo: "263771234567",
    mailTo: "accounts@acme.co.zw",
    subject: "Invoice%20SR-INV-0007",
  };
  const cases = [
    {
      title: "from the editor: a new quote for a typed client, named by its type alone",
      async open() {
        await page.goto(at("/create?type=Quote"));
        await page.getByPlaceholder("Start typing to search clients...").fill("Walk-in customer");
        await page.getByPlaceholder("Item description or search products...").first().click();
        await page.getByRole("option", { name: /Cement 50kg/ }).click();
      },
      fileName: "Quote.pdf",
      texts: ["Walk-in customer", "Cement 50kg"],
      greeting: "Hello Walk-in customer, here is your quote from Sunrise Hardware:",
      whatsappTo: "",
      mailTo: "",
      subject: "Quote",
    },
    {
      title:
        "from the detail view: a stored invoice by its number, to its client's phone and e-mail",
      async open(business) {
        const invoice = await storedAcmeInvoice(business);
        await page.goto(at(`/document/${invoice.id}`));
        await page.locator('iframe[title="Document preview"]').waitFor({ timeout: 15000 });
      },
      ...storedInvoiceDelivered,
    },
    {
      title: "from the editor: a stored invoice by its number, to its client's phone and e-mail",
      async open(business) {
        const invoice = await storedAcmeInvoice(business);
        await page.goto(at(`/create?id=${invoice.id}`));
        await page.waitForFunction(
          () =>
            document.querySelector('input[placeholder="Start typing to search clients..."]')
              ?.value === "Acme Ltd",
        );
        await nextPreview(null);
      },
      ...storedInvoiceDelivered,
    },
  ];

  // A server on this machine alone: its links would open nowhere else, so sharing downloads
  // the file, named as the download is, and the message names it and asks for it.
  for (const expected of cases) {
    it(expected.title, async () => {
      await recordOpenedLinks(context);
      const business = await signedInBusiness();
      await expected.open(business);
      const { downloaded, printed, whatsapp, email, shared } = await deliverInBrowser(expected);

      assert.equal(downloaded.name, expected.fileName);
      // The print window's PDF asks the viewer to print as it opens.
      assert.match(printed.toString("latin1"), /\/S \/Named\s+\/N \/Print/);
      for (const bytes of [downloaded.bytes, printed, ...shared.map((file) => file.bytes)]) {
        const text = pdfText(bytes);
        for (const wanted of expected.texts) assert.ok(text.includes(wanted), wanted);
      }
      // A plain-browser download names no saved file, so nothing claims one was saved.
      assert.equal(await page.locator(".toast", { hasText: "Saved" }).count(), 0);
      assert.deepEqual(
        shared.map((file) => [file.name, file.notice]),
        [
          [expected.fileName, `Downloaded ${expected.fileName}: attach it to the WhatsApp message`],
          [expected.fileName, `Downloaded ${expected.fileName}: attach it to the e-mail`],
        ],
      );

      const message = (extra) =>
        encodeURIComponent(`${expected.greeting}\n${expected.fileName}${extra}`);
      const request = `\n\n[Attach ${expected.fileName} from your downloads before sending]`;
      assert.equal(whatsapp, `https://wa.me/${expected.whatsappTo}?text=${message("")}`);
      assert.equal(
        email,
        `mailto:${expected.mailTo}?subject=${expected.subject}&body=${message(request)}`,
      );
    });
  }
});

describe("letters beyond Roboto", () => {
  it("prints Chinese and Latin Extended names and says once which letters no font draws", async () => {
    await signedInBusiness();
    await page.goto(at("/create?type=Invoice"));
    await nextPreview(null);
    // Keeps every such notice drawn, including any that have gone again.
    await page.evaluate(() => {
      window.undrawableNotices = [];
      new MutationObserver((changes) => {
        for (const change of changes)
          for (const node of change.addedNodes)
            if (node.textContent?.includes("print as empty boxes"))
              window.undrawableNotices.push(node.textContent);
      }).observe(document.body, { childList: true, subtree: true });
    });
    const client = page.getByPlaceholder("Start typing to search clients...");
    const timedOut = page.locator(".toast", { hasText: "PDF preview timed out" });
    const names = ["王小明 Xiǎomíng", "شركة الأمل", "شركة الأمل 2", "王小明"];
    for (const name of names) {
      // The first name in Chinese fetches and reads a 1.5 MB font, which on a busy machine can
      // take longer than the preview may; the font stays loaded, so typing again shows it.
      for (const typed of [name, `${name} `]) {
        const shown = await previewLink();
        await client.fill(typed);
        const outcome = await page.waitForFunction(
          (previous) => {
            const link = document.querySelector('iframe[title="PDF Preview"]')?.src;
            if (link && link !== previous) return "shown";
            const toasts = [...document.querySelectorAll(".toast")];
            return toasts.some((toast) => toast.textContent.includes("timed out")) && "timed out";
          },
          shown,
          { timeout: 60000 },
        );
        if ((await outcome.jsonValue()) === "shown") break;
        await timedOut.first().waitFor({ state: "detached" });
      }
      const text = pdfText(await previewBytes("PDF Preview"));
      if (!/[\u0600-\u06ff]/.test(name)) assert.ok(text.includes(name), `${name} in ${text}`);
    }
    assert.deepEqual(await page.evaluate(() => window.undrawableNotices), [
      "The PDF has no font for ش ر ك ة ا ل أ م: these characters print as empty boxes.",
    ]);
  });
});
