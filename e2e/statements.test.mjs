import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { before, describe, test } from "node:test";
import { browserTests, newEmail, recordOpenedLinks, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const app = browserTests({ width: 1280, height: 900 });

const pdfText = (file) => execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
const textLines = (text) => text.split("\n").map((line) => line.trim().replace(/\s+/g, " "));
const firstQuarterFile = "statement-moyo-hardware-2026-01-01-to-2026-03-31";

describe("customer statement", () => {
  // One client with two dollar invoices, a part payment and one ZiG invoice, seen by a fresh page
  // of the same account in each test.
  let session;
  before(async () => {
    const { context, page } = await app.newPage();
    const email = newEmail();
    await signUp(page, app.at, email);
    session = await context.storageState();
    await context.close();
    const { backend, userId } = await backendFor(app.server, email);
    const { data: client } = await backend
      .from("clients")
      .insert({ name: "Moyo Hardware", phone: "+263 77 123 4567", user_id: userId })
      .select()
      .single()
      .throwOnError();
    const invoice = (number, date, total, currency_code) => ({
      user_id: userId,
      type: "Invoice",
      document_number: number,
      client_id: client.id,
      client_name: client.name,
      date,
      due_date: date,
      total,
      currency_code,
    });
    const { data: invoices } = await backend
      .from("documents")
      .insert([
        invoice("INV-0001", "2026-01-10", 1000, "USD"),
        invoice("INV-0002", "2026-02-15", 450.5, "USD"),
        invoice("INV-0003", "2026-01-10", 300, "ZWG"),
      ])
      .select()
      .order("document_number")
      .throwOnError();
    await backend
      .from("payments")
      .insert({ document_id: invoices[0].id, date: "2026-02-01", amount: 400 })
      .throwOnError();
  });

  // The client's page with the statement of the first quarter open.
  async function openStatement() {
    const { context, page } = await app.newPage({ storageState: session });
    await recordOpenedLinks(context);
    await page.goto(app.at("/clients"));
    await page.getByRole("button", { name: /Moyo Hardware/ }).click();
    await page.getByRole("button", { name: "Statement" }).click();
    const dialog = page.getByRole("dialog", { name: "Statement for Moyo Hardware" });
    await dialog.getByLabel("From").fill("2026-01-01");
    await dialog.getByLabel("To").fill("2026-03-31");
    return { context, page, dialog, table: dialog.getByRole("table", { name: "Statement" }) };
  }

  test("the PDF lists the client's invoices and payments in the business's currency with their running balance", async () => {
    const { page, dialog, table } = await openStatement();
    await table.getByText("Payment INV-0001").waitFor();
    const download = page.waitForEvent("download");
    await dialog.getByRole("button", { name: "Download PDF" }).click();
    assert.equal((await download).suggestedFilename(), `${firstQuarterFile}-USD.pdf`);
    const text = pdfText(await (await download).path());
    const lines = textLines(text);
    for (const expected of [
      "01 Jan 2026 Opening balance $0.00",
      "10 Jan 2026 Invoice INV-0001 $1,000.00 $1,000.00",
      "01 Feb 2026 Payment INV-0001 $400.00 $600.00",
      "15 Feb 2026 Invoice INV-0002 $450.50 $1,050.50",
      "31 Mar 2026 Closing balance $1,050.50",
    ]) {
      assert.ok(lines.includes(expected), `"${expected}" not in the PDF's text:\n${text}`);
    }
    assert.ok(!text.includes("INV-0003"), `the ZiG invoice is in the dollar statement:\n${text}`);
    // At the end of March INV-0002 is 44 days late and what is left of INV-0001 79.
    assert.ok(
      lines.some((line) => line === "$0.00 $0.00 $450.50 $600.00 $1,050.50"),
      `the ageing is not in the PDF's text:\n${text}`,
    );
  });

  test("a client who deals in two currencies gets a statement in each, never one that adds them", async () => {
    const { page, dialog, table } = await openStatement();
    // The client's revenue is shown per currency as well.
    const revenue = page.locator(".card", { has: page.getByText("Revenue", { exact: true }) });
    await revenue.getByText("ZiG 300.00", { exact: true }).waitFor();
    await revenue.getByText("$1,450.50", { exact: true }).waitFor();
    const closing = table.getByRole("row").filter({ hasText: "Closing balance" });
    // The business's currency first.
    await closing.getByText("$1,050.50").waitFor();
    assert.equal(await table.getByText("Invoice INV-0003").count(), 0);
    await dialog.getByLabel("Currency").selectOption("ZWG");
    await closing.getByText("ZiG 300.00").waitFor();
    assert.equal(await table.getByText("Invoice INV-0001").count(), 0);
    const download = page.waitForEvent("download");
    await dialog.getByRole("button", { name: "Download CSV" }).click();
    assert.equal((await download).suggestedFilename(), `${firstQuarterFile}-ZWG.csv`);
  });

  test("shared by WhatsApp from this machine, the statement's PDF is kept and the chat opens with its message", async () => {
    const { page, dialog, table } = await openStatement();
    await table.getByText("Payment INV-0001").waitFor();
    const [file] = await Promise.all([
      page.waitForEvent("download"),
      dialog.getByRole("button", { name: "WhatsApp" }).click(),
    ]);
    const name = `${firstQuarterFile}-USD.pdf`;
    assert.equal(file.suggestedFilename(), name);
    assert.ok(
      textLines(pdfText(await file.path())).includes("31 Mar 2026 Closing balance $1,050.50"),
    );
    await page
      .locator(".toast", { hasText: `Downloaded ${name}: attach it to the WhatsApp message` })
      .waitFor();
    const chat = new URL((await page.evaluate(() => window.openedLinks))[0]);
    assert.equal(`${chat.origin}${chat.pathname}`, "https://wa.me/263771234567");
    assert.equal(
      chat.searchParams.get("text"),
      `Hello Moyo Hardware, here is your statement from us:\n${name}`,
    );
  });
});
