import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";

const app = browserTests({ width: 1280, height: 900 });

// A spreadsheet as a semicolon-separated export with a byte-order mark, a quoted address over
// two lines, a client repeated, a row without a name and a blank line.
function clientsFile(count) {
  const lines = ["\uFEFFCustomer Name;E-mail;Phone;Address"];
  for (let i = 1; i <= count; i++)
    lines.push(`Client ${i};c${i}@example.co.zw;077${i};"${i} Main St;\nHarare"`);
  lines.push("Client 1;again@example.co.zw;;", ";nobody@example.co.zw;;", "");
  return Buffer.from(lines.join("\n"));
}

describe("CSV import", () => {
  test("a file of 1,000 clients is imported, its duplicate skipped and its nameless row named", async () => {
    const { page } = await app.newPage();
    await signUp(page, app.at, newEmail());
    await page.getByRole("link", { name: "Clients" }).first().click();
    await page.getByRole("button", { name: "Import CSV" }).click();
    const dialog = page.getByRole("dialog", { name: "Import clients from CSV" });
    await dialog.getByLabel("CSV file").setInputFiles({
      name: "clients.csv",
      mimeType: "text/csv",
      buffer: clientsFile(1000),
    });
    await dialog.getByText("1002 rows: 1001 ready, 1 with problems (left out).").waitFor();
    await dialog.getByText("Line 1003: The name is missing").waitFor();
    const preview = dialog.getByRole("table", { name: "Preview" });
    assert.deepEqual(await preview.locator("thead th").allTextContents(), [
      "Line",
      "Name",
      "Email",
      "Phone",
      "Address",
      "Problem",
    ]);
    assert.equal(
      await preview.locator("tbody tr").first().locator("td").nth(4).textContent(),
      "1 Main St;\nHarare",
    );

    await dialog.getByRole("button", { name: "Import 1001 clients" }).click();
    await dialog
      .getByRole("status")
      .getByText("Import finished: 1000 added, 0 updated, 1 skipped. 1 row with problems left out.")
      .waitFor({ timeout: 60_000 });
    await dialog.getByRole("button", { name: "Done" }).click();
    await page.getByText("1000 clients").waitFor();
    await page.getByRole("button", { name: /Client 1000/ }).click();
    await page.getByRole("heading", { name: "Client 1000" }).waitFor();
  });
});
