import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const app = browserTests({ width: 1366, height: 900 });

const ISSUED_BANNER = "Issued documents cannot be changed; make a credit note instead";

/** A new account signed in, with what the tests ask of its page and its stored documents. */
async function signedIn() {
  const { page } = await app.newPage();
  const email = newEmail("issued");
  await signUp(page, app.at, email);
  const { backend, userId } = await backendFor(app.server, email);
  return {
    page,
    async draft(client, item) {
      const { data } = await backend
        .rpc("save_document", {
          p_document: {
            user_id: userId,
            type: "Invoice",
            client_name: client,
            date: "2026-03-05",
            total: item.price,
            currency_symbol: "$",
          },
          p_items: [{ ...item, quantity: 1, sort_order: 0 }],
          p_number_prefix: null,
        })
        .throwOnError();
      return data;
    },
    async invoices() {
      const { data } = await backend.from("documents").select("*").throwOnError();
      return data;
    },
    async stored(id) {
      return (await backend.from("documents").select("*").eq("id", id).single().throwOnError())
        .data;
    },
    async notice(text) {
      try {
        await page.locator(".toast").getByText(text, { exact: true }).first().waitFor();
      } catch (error) {
        const seen = await page.locator(".toast").allTextContents();
        throw new Error(`no notice "${text}"; the page showed ${JSON.stringify(seen)}`, {
          cause: error,
        });
      }
    },
    /** The PDF downloaded by `press`, after `answer` to the offer to issue the invoice first. */
    async downloaded(press, answer) {
      const download = page.waitForEvent("download");
      await press();
      await page
        .getByRole("alertdialog")
        .getByRole("button", { name: answer, exact: true })
        .click();
      const file = await download;
      return {
        name: file.suggestedFilename(),
        text: execFileSync("pdftotext", [await file.path(), "-"], { encoding: "utf8" }),
      };
    },
  };
}

describe("issued documents in the page", () => {
  test("delivering a draft invoice offers to issue it; an issued one's editor is locked but for what stays open", async () => {
    const { page, draft, stored, notice, downloaded } = await signedIn();
    // Issued before the other, the second draft takes the first issued number: what is sent
    // must carry that one, not the draft's.
    const kept = await draft("Acme Ltd", { name: "Roller blind", price: 36 });
    const sent = await draft("Moyo Hardware", { name: "Cement 50kg", price: 50 });
    await page.goto(app.at(`/document/${sent.id}`));
    const fromView = await downloaded(
      () => page.getByRole("button", { name: "Download", exact: true }).click(),
      "Issue and continue",
    );
    const issued = await stored(sent.id);
    assert.ok(issued.issued_at, "issued");
    assert.notEqual(issued.document_number, sent.document_number);
    await notice(`Issued as ${issued.document_number}`);
    assert.equal(fromView.name, `Invoice-${issued.document_number}.pdf`);
    assert.ok(fromView.text.includes(issued.document_number), fromView.text);
    assert.ok(!fromView.text.includes(sent.document_number), fromView.text);
    assert.ok(fromView.text.includes("Cement 50kg"), fromView.text);

    // Its editor says why nothing of what was issued can be typed into, and saves its notes.
    await page.goto(app.at(`/create?id=${sent.id}`));
    await page.getByText(ISSUED_BANNER).waitFor();
    await page.getByRole("button", { name: "Credit", exact: true }).waitFor();
    await page.getByLabel("Description").first().waitFor();
    for (const field of [
      page.getByLabel("Description").first(),
      page.getByLabel("Qty").first(),
      page.getByLabel("Price").first(),
      page.locator("#client-name"),
    ]) {
      assert.ok(await field.isDisabled(), `${await field.getAttribute("aria-label")} is locked`);
    }
    assert.equal(await page.getByRole("button", { name: "Add Item" }).count(), 0);
    await page.getByLabel("Notes").fill("Deliver to the back gate");
    await page.getByRole("button", { name: "Save Changes" }).click();
    await notice("Document updated");
    assert.deepEqual(
      await stored(sent.id).then((row) => [row.notes, row.status, Number(row.total)]),
      ["Deliver to the back gate", "issued", 50],
    );

    // From the list, going on as a draft sends the draft as it is and leaves it a draft.
    await page.goto(app.at("/invoices"));
    const row = page.locator("tbody tr", { hasText: "Acme Ltd" });
    const fromList = await downloaded(
      () => row.getByRole("button", { name: "Download" }).click(),
      "Continue as draft",
    );
    assert.equal(fromList.name, `Invoice-${kept.document_number}.pdf`);
    assert.ok(fromList.text.includes("Roller blind"), fromList.text);
    assert.equal((await stored(kept.id)).issued_at, null);

    // Sharing asks first too; cancelled, nothing is shared.
    await page.goto(app.at(`/create?id=${kept.id}`));
    await page.getByLabel("Description").first().waitFor();
    await page.getByRole("button", { name: "Share", exact: true }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Cancel" }).click();
    assert.equal(await page.getByRole("menu", { name: "Share Document" }).count(), 0);
    await page.getByRole("button", { name: "Share", exact: true }).click();
    await page
      .getByRole("alertdialog")
      .getByRole("button", { name: "Continue as draft", exact: true })
      .click();
    await page.getByRole("menu", { name: "Share Document" }).waitFor();
  });

  test("a new invoice issued from its editor is stored once and downloaded under its issued number", async () => {
    const { page, invoices, notice, downloaded } = await signedIn();
    await page.goto(app.at("/create?type=Invoice"));
    await page.getByPlaceholder("Start typing to search clients...").fill("Walk-in customer");
    await page.getByLabel("Description").first().fill("River sand");
    await page.getByLabel("Price").first().fill("45");
    const fromEditor = await downloaded(
      () => page.getByRole("button", { name: "Download", exact: true }).click(),
      "Issue and continue",
    );
    const stored = await invoices();
    assert.equal(stored.length, 1);
    const [made] = stored;
    assert.ok(made.issued_at, "issued");
    await notice(`Issued as ${made.document_number}`);
    assert.equal(fromEditor.name, `Invoice-${made.document_number}.pdf`);
    assert.ok(fromEditor.text.includes("River sand"), fromEditor.text);
    // The editor now shows what was issued, locked.
    await page.getByText(ISSUED_BANNER).waitFor();
    assert.ok(await page.getByLabel("Price").first().isDisabled());
  });
});
