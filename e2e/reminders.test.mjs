import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { browserTests, newEmail, recordOpenedLinks, signUp } from "./browserTests.mjs";
import { seedBusiness } from "./seedBusiness.mjs";

const app = browserTests({ width: 1400, height: 900 });

// The page's clock is set: the invoice fell due on 2 November and the program is opened ten
// days later. It lies before the machine's own date, so the session stays valid.
const tenDaysLate = new Date("2026-11-12T09:00:00");

describe("payment reminders", () => {
  test("an overdue invoice is listed as due a reminder, sent by WhatsApp with the text from the settings, recorded in its history and listed no more", async () => {
    const { context, page } = await app.newPage();
    await page.clock.setFixedTime(tenDaysLate);
    await recordOpenedLinks(context);
    const email = newEmail("reminders");
    await signUp(page, app.at, email);
    const { backend } = await seedBusiness(app.server, email);
    const { data: draft } = await backend
      .rpc("save_document", {
        p_document: {
          type: "Invoice",
          client_name: "Acme Ltd",
          date: "2026-10-19",
          due_date: "2026-11-02",
          total: 57.5,
          currency_code: "USD",
        },
        p_items: [{ name: "Cement 50kg", price: 57.5, quantity: 1, sort_order: 0 }],
        p_number_prefix: "SR",
      })
      .throwOnError();
    const { data: invoice } = await backend
      .rpc("issue_document", { p_id: draft.id, p_number_prefix: "SR" })
      .throwOnError();
    const reminders = async () =>
      (
        await backend
          .from("document_events")
          .select("field, new_value")
          .eq("document_id", invoice.id)
          .eq("action", "reminder sent")
          .throwOnError()
      ).data;

    // A text with a placeholder the program cannot fill is shown as a problem and not saved.
    await page.goto(app.at("/settings?tab=reminders"));
    const sevenDays = page.getByLabel("7 days overdue reminder text");
    await sevenDays.fill("Dear {customer}, {number} is late.");
    await page.getByText("Unknown placeholder {customer}").waitFor();
    await sevenDays.fill("Dear {client}, {number} still owes {balance} since {due_date}. {link}");
    await page.getByRole("button", { name: "Save Reminders" }).click();
    await page.getByText("Settings saved successfully").waitFor();

    await page.goto(app.at("/"));
    const due = page.getByRole("region", { name: "Reminders due" });
    const row = due.locator("tr", { hasText: invoice.document_number });
    await row.getByText("7 days overdue").waitFor();
    assert.deepEqual(await reminders(), [], "nothing is sent or recorded before the click");

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      row.getByRole("button", { name: /by WhatsApp/ }).click(),
    ]);
    const fileName = download.suggestedFilename();
    assert.equal(fileName, `Invoice-${invoice.document_number}.pdf`);
    await page.locator(".toast", { hasText: "Reminder recorded" }).waitFor();
    const [opened] = await page.evaluate(() => window.openedLinks);
    const link = new URL(opened);
    assert.equal(link.origin + link.pathname, "https://wa.me/263771234567");
    assert.equal(
      link.searchParams.get("text"),
      `Dear Acme Ltd, ${invoice.document_number} still owes $57.50 since 02 Nov 2026. ${fileName}`,
    );
    assert.deepEqual(await reminders(), [{ field: "after_7", new_value: "whatsapp" }]);

    await due.getByText("No payment reminders are due today.").waitFor();
    await page.reload();
    await due.getByText("No payment reminders are due today.").waitFor();

    await page.goto(app.at(`/document/${invoice.id}`));
    await page
      .getByRole("region", { name: "History" })
      .getByText("Payment reminder sent by WhatsApp (7 days overdue)")
      .waitFor();
  });
});
