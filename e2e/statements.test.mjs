import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const app = browserTests({ width: 1280, height: 900 });

describe("customer statement", () => {
  test("the PDF lists the client's invoices and payments with their running balance", async () => {
    const { page } = await app.newPage();
    const email = newEmail();
    await signUp(page, app.at, email);
    const { backend, userId } = await backendFor(app.server, email);
    const { data: client } = await backend
      .from("clients")
      .insert({ name: "Moyo Hardware", user_id: userId })
      .select()
      .single()
      .throwOnError();
    const invoice = (number, date, total) => ({
      user_id: userId,
      type: "Invoice",
      document_number: number,
      client_id: client.id,
      client_name: client.name,
      date,
      due_date: date,
      total,
    });
    const { data: invoices } = await backend
      .from("documents")
      .insert([invoice("INV-0001", "2026-01-10", 1000), invoice("INV-0002", "2026-02-15", 450.5)])
      .select()
      .throwOnError();
    await backend
      .from("payments")
      .insert({ document_id: invoices[0].id, date: "2026-02-01", amount: 400 })
      .throwOnError();

    await page.getByRole("link", { name: "Clients" }).first().click();
    await page.getByRole("button", { name: /Moyo Hardware/ }).click();
    await page.getByRole("button", { name: "Statement" }).click();
    const dialog = page.getByRole("dialog", { name: "Statement for Moyo Hardware" });
    await dialog.getByLabel("From").fill("2026-01-01");
    await dialog.getByLabel("To").fill("2026-03-31");
    await dialog.getByRole("table", { name: "Statement" }).getByText("Payment INV-0001").waitFor();
    const download = page.waitForEvent("download");
    await dialog.getByRole("button", { name: "Download PDF" }).click();
    const file = await (await download).path();
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    const lines = text.split("\n").map((line) => line.trim().replace(/\s+/g, " "));
    for (const expected of [
      "01 Jan 2026 Opening balance $0.00",
      "10 Jan 2026 Invoice INV-0001 $1,000.00 $1,000.00",
      "01 Feb 2026 Payment INV-0001 $400.00 $600.00",
      "15 Feb 2026 Invoice INV-0002 $450.50 $1,050.50",
      "31 Mar 2026 Closing balance $1,050.50",
    ]) {
      assert.ok(lines.includes(expected), `"${expected}" not in the PDF's text:\n${text}`);
    }
    // At the end of March INV-0002 is 44 days late and what is left of INV-0001 79.
    assert.ok(
      lines.some((line) => line === "$0.00 $0.00 $450.50 $600.00 $1,050.50"),
      `the ageing is not in the PDF's text:\n${text}`,
    );
  });

  test("a client who deals in two currencies gets a statement in each, never one that adds them", async () => {
    const { page } = await app.newPage();
    const email = newEmail();
    await signUp(page, app.at, email);
    const { backend, userId } = await backendFor(app.server, email);
    const { data: client } = await backend
      .from("clients")
      .insert({ name: "Chipo Farms", user_id: userId })
      .select()
      .single()
      .throwOnError();
    const invoice = (number, total, currency_code) => ({
      user_id: userId,
      type: "Invoice",
      document_number: number,
      client_id: client.id,
      client_name: client.name,
      date: "2026-01-10",
      due_date: "2026-01-10",
      total,
      currency_code,
    });
    await backend
      .from("documents")
      .insert([invoice("INV-0001", 100, "USD"), invoice("INV-0002", 300, "ZWG")])
      .throwOnError();

    await page.getByRole("link", { name: "Clients" }).first().click();
    await page.getByRole("button", { name: /Chipo Farms/ }).click();
    // The client's revenue is shown per currency as well.
    const revenue = page.locator(".card", { has: page.getByText("Revenue", { exact: true }) });
    await revenue.getByText("ZiG 300.00", { exact: true }).waitFor();
    await revenue.getByText("$100.00", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Statement" }).click();
    const dialog = page.getByRole("dialog", { name: "Statement for Chipo Farms" });
    await dialog.getByLabel("From").fill("2026-01-01");
    await dialog.getByLabel("To").fill("2026-03-31");
    const table = dialog.getByRole("table", { name: "Statement" });
    const closing = table.getByRole("row").filter({ hasText: "Closing balance" });
    // The business's currency first.
    await closing.getByText("$100.00").waitFor();
    assert.equal(await table.getByText("Invoice INV-0002").count(), 0);
    await dialog.getByLabel("Currency").selectOption("ZWG");
    await closing.getByText("ZiG 300.00").waitFor();
    assert.equal(await table.getByText("Invoice INV-0001").count(), 0);
  });
});
