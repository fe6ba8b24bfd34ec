import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const app = browserTests({ width: 1366, height: 900 });

describe("credit notes", () => {
  test("an issued invoice refuses an edit and is credited in part, lowering its balance", async () => {
    const { page } = await app.newPage();
    const email = newEmail("credit");
    await signUp(page, app.at, email);
    const { backend, userId } = await backendFor(app.server, email);
    const { data: invoice } = await backend
      .rpc("save_document", {
        p_document: {
          user_id: userId,
          type: "Invoice",
          client_name: "Moyo Hardware",
          date: "2026-03-05",
          due_date: "2026-04-04",
          tax_rate: 15,
          total: 115,
          currency_symbol: "$",
        },
        p_items: [
          { name: "Cement 50kg", price: 12.5, quantity: 4, sort_order: 0 },
          { name: "Roofing sheet", price: 50, quantity: 1, sort_order: 1 },
        ],
        p_number_prefix: null,
      })
      .throwOnError();
    const notice = async (text) => {
      try {
        await page.locator(".toast").getByText(text, { exact: true }).first().waitFor();
      } catch (error) {
        const seen = await page.locator(".toast").allTextContents();
        throw new Error(`no notice "${text}"; the page showed ${JSON.stringify(seen)}`, {
          cause: error,
        });
      }
    };
    const saveAndSee = async (label, text) => {
      await page.getByRole("button", { name: label }).click();
      await notice(text);
    };

    await page.goto(app.at(`/document/${invoice.id}`));
    await page.getByRole("button", { name: "Issue", exact: true }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Issue", exact: true }).click();
    await notice("Issued as INV-0001");

    // The page no longer offers an edit, and its editor shows the lines locked.
    assert.equal(await page.getByRole("button", { name: "Edit", exact: true }).count(), 0);
    await page.goto(app.at(`/create?id=${invoice.id}`));
    await page
      .getByText("Issued documents cannot be changed; make a credit note instead")
      .waitFor();
    assert.ok(await page.getByLabel("Qty").first().isDisabled());

    await page.goto(app.at(`/document/${invoice.id}`));
    await page.getByRole("button", { name: "Credit", exact: true }).click();
    const quantities = page.getByLabel("Qty");
    await page.getByLabel("Description").nth(1).waitFor();
    assert.deepEqual(
      await page.getByLabel("Description").evaluateAll((inputs) => inputs.map((i) => i.value)),
      ["Cement 50kg", "Roofing sheet"],
    );
    // More than the invoice: 6 bags and the sheet come to 125 before tax.
    await quantities.first().fill("6");
    await saveAndSee(
      "Save Credit Note",
      "This credit note is more than is left to credit on INV-0001: lower its quantities or prices",
    );
    // Two bags back: 25, with 15 % VAT 28.75.
    await quantities.first().fill("2");
    await quantities.nth(1).fill("1");
    await page.getByLabel("Price").nth(1).fill("0");
    await saveAndSee("Save Credit Note", "Document saved");

    const { data: notes } = await backend
      .from("documents")
      .select("*")
      .eq("type", "Credit Note")
      .throwOnError();
    assert.deepEqual(
      notes.map((note) => [note.document_number, note.source_document_id, Number(note.total)]),
      [["CN-0001", invoice.id, 28.75]],
    );

    // It is listed and counted with its own type, and its PDF names the invoice it credits.
    await page
      .locator(".sidebar")
      .getByRole("link", { name: /Credit Notes/ })
      .click();
    await page.locator(".sidebar .nav-item", { hasText: "Credit Notes" }).getByText("1").waitFor();
    await page.locator("tbody tr", { hasText: "CN-0001" }).getByText("Moyo Hardware").waitFor();
    await page.goto(app.at(`/document/${notes[0].id}`));
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Download" }).click();
    const text = execFileSync("pdftotext", [await (await download).path(), "-"], {
      encoding: "utf8",
    });
    assert.match(text, /Credit for INV-0001 of 05 Mar 2026/, text);

    // 115 invoiced, 28.75 credited: 86.25 is still owed and counts as revenue.
    await page.goto(app.at("/reports"));
    await page.getByRole("button", { name: "All Time" }).click();
    const figure = (label) =>
      page.getByRole("region", { name: label, exact: true }).getByTestId("figure-value");
    const figureShows = async (label, text) => {
      try {
        await figure(label).getByText(text, { exact: true }).waitFor();
      } catch (error) {
        const seen = await figure(label).textContent();
        throw new Error(`"${label}" never showed ${text}; it showed ${seen}`, { cause: error });
      }
    };
    // All time's figures replace this month's, in which the credit note, dated today, may stand
    // alone: each figure is read once it shows the whole period.
    await figureShows("Outstanding", "$86.25");
    // The credit note takes its part of revenue and VAT back: 15 - 3.75 VAT.
    await figureShows("Invoiced", "$86.25");
    await figureShows("VAT Collected", "$11.25");

    // The dashboard reads credit notes with the invoices: the same revenue and balance.
    await page.goto(app.at("/"));
    const stat = (label) =>
      page.getByRole("button", { name: label, exact: true }).locator(".stat-value");
    await stat("Total Revenue").getByText("$86.25", { exact: true }).waitFor();
    assert.equal(await stat("Outstanding").textContent(), "$86.25");
  });
});
