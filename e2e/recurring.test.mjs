import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const app = browserTests({ width: 1400, height: 900 });

// The page's clock is set, not waited for: the schedule is made in June and the program opened
// again in September. Both lie before the machine's own date, so the session stays valid.
const june = new Date("2026-06-10T09:00:00");
const september = new Date("2026-09-15T09:00:00");

describe("recurring invoices", () => {
  test("a monthly schedule of an issued invoice makes each month's invoice, issued, once the program opens three months on", async () => {
    const { page } = await app.newPage();
    await page.clock.setFixedTime(june);
    const email = newEmail();
    await signUp(page, app.at, email);
    const { backend } = await backendFor(app.server, email);
    const { data: template } = await backend
      .rpc("save_document", {
        p_document: {
          type: "Invoice",
          client_name: "Chipo Moyo",
          date: "2026-06-10",
          due_date: "2026-06-24",
          subject: "Monthly service",
          total: 30,
        },
        p_items: [{ name: "Service", price: 30, quantity: 1, sort_order: 0 }],
      })
      .throwOnError();

    // A draft can still change, so it is issued before it can repeat.
    await page.goto(app.at(`/document/${template.id}`));
    const repeat = page.getByRole("button", { name: "Repeat…" });
    await page.getByRole("button", { name: "Issue", exact: true }).click();
    assert.equal(await repeat.count(), 0);
    await page.getByRole("alertdialog").getByRole("button", { name: "Issue" }).click();
    await repeat.click();
    const form = page.getByRole("dialog");
    await form.getByLabel("Repeat").selectOption("monthly");
    await form.getByLabel("Make each invoice as").selectOption("issued");
    await form.getByLabel("Day of the month").fill("15");
    await form.getByLabel("Start date").fill("2026-06-15");
    await form.getByRole("button", { name: "Save Schedule" }).click();
    await page.getByText("This invoice now repeats").waitFor();

    await page.locator(".sidebar").getByRole("link", { name: "Recurring" }).click();
    const row = page.getByRole("table", { name: "Recurring invoices" }).locator("tbody tr");
    await row.getByText("15 Jun 2026").waitFor();

    await page.clock.setFixedTime(september);
    await page.reload();
    await page.getByText("Made 4 recurring invoices").waitFor();
    await page.locator(".sidebar").getByRole("link", { name: "Invoices" }).click();
    await page.locator(".sidebar").getByRole("link", { name: "Recurring" }).click();
    await row.getByText("15 Oct 2026").waitFor();
    assert.deepEqual(
      (await row.locator("td").allInnerTexts()).slice(2, 6).map((text) => text.trim()),
      ["15 Oct 2026", "15 Sep 2026", "4", "Active"],
    );

    // Opening the program again makes nothing more.
    await page.reload();
    await row.getByText("15 Oct 2026").waitFor();
    const { data: made } = await backend
      .from("documents")
      .select("date, due_date, status, document_number")
      .neq("id", template.id)
      .order("date")
      .throwOnError();
    assert.deepEqual(
      made.map((invoice) => [invoice.date, invoice.due_date, invoice.status]),
      [
        ["2026-06-15", "2026-06-29", "issued"],
        ["2026-07-15", "2026-07-29", "issued"],
        ["2026-08-15", "2026-08-29", "issued"],
        ["2026-09-15", "2026-09-29", "issued"],
      ],
    );
    assert.equal(new Set(made.map((invoice) => invoice.document_number)).size, 4);
  });
});
