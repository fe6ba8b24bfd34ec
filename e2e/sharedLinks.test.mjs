import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, CHROMIUM_PATH } from "./browser.mjs";
import { newEmail, signUp } from "./browserTests.mjs";
import { seedBusiness } from "./seedBusiness.mjs";
import { startServer } from "./server.mjs";

// A backend that others can reach, as a business's own server on its network is: the app is
// opened by a host name, not by a loopback address, so sharing sends a link to the stored PDF.
const HOST = "corvane.lan";

describe("sharing from a backend others can reach", () => {
  let server;
  let browser;
  before(async () => {
    server = await startServer(["--allow-host", HOST]);
    browser = await chromium.launch({
      executablePath: CHROMIUM_PATH,
      headless: true,
      args: [...CHROMIUM_ARGS, `--host-resolver-rules=MAP ${HOST} 127.0.0.1`],
    });
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  it("sends a link by WhatsApp that opens the invoice's PDF", async () => {
    const at = (path) => `http://${HOST}:${new URL(server.url).port}${path}`;
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
    await context.addInitScript(() => {
      window.openedLinks = [];
      window.open = (url) => {
        window.openedLinks.push(String(url));
        return null;
      };
    });
    const page = await context.newPage();
    const email = newEmail("lan");
    await signUp(page, at, email);
    const { backend, userId } = await seedBusiness(server, email);
    const { data: invoice } = await backend
      .rpc("save_document", {
        p_document: {
          user_id: userId,
          type: "Invoice",
          client_name: "Acme Ltd",
          client_phone: "+263 77 123 4567",
          date: "2026-12-01",
          due_date: "2026-12-31",
          total: 50,
          currency_symbol: "$",
        },
        p_items: [{ name: "Cement 50kg", price: 12.5, quantity: 4, sort_order: 0 }],
        p_number_prefix: null,
      })
      .throwOnError();

    await page.goto(at(`/document/${invoice.id}`));
    await page.locator('iframe[title="Document preview"]').waitFor({ timeout: 30000 });
    await page.getByRole("button", { name: "Share", exact: true }).click();
    await page
      .getByRole("alertdialog")
      .getByRole("button", { name: "Continue as draft", exact: true })
      .click();
    await page.getByRole("menuitem", { name: /^WhatsApp/ }).click();
    const opened = await page
      .waitForFunction(() => window.openedLinks[0], null, { timeout: 30000 })
      .catch(async () => {
        const notices = await page.locator(".toast").allTextContents();
        assert.fail(`nothing was shared; the page said ${JSON.stringify(notices)}`);
      });
    const whatsapp = new URL(await opened.jsonValue());
    assert.equal(`${whatsapp.origin}${whatsapp.pathname}`, "https://wa.me/263771234567");
    const link = whatsapp.searchParams.get("text").match(/https?:\/\/\S+/)?.[0];
    assert.ok(link, `no link in ${whatsapp.searchParams.get("text")}`);
    assert.equal(new URL(link).host, new URL(at("/")).host, link);

    // The recipient opens it without an account; the host name resolves to this machine.
    const answer = await fetch(link.replace(HOST, "127.0.0.1"));
    assert.equal(answer.status, 200, link);
    const text = execFileSync("pdftotext", ["-", "-"], {
      input: Buffer.from(await answer.arrayBuffer()),
      encoding: "utf8",
    });
    for (const wanted of [invoice.document_number, "Acme Ltd", "Cement 50kg"])
      assert.ok(text.includes(wanted), `${wanted} not in the shared PDF`);
    await context.close();
  });
});
