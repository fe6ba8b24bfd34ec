import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const tests = browserTests({ width: 1280, height: 800 });
let page;

beforeEach(async () => {
  ({ page } = await tests.newPage());
});

const at = tests.at;
const pathOf = (p) => new URL(p.url()).pathname + new URL(p.url()).search;
const notice = (text) => page.locator(".toast").getByText(text, { exact: true }).waitFor();

async function waitForPath(path) {
  await page.waitForURL((url) => url.pathname + url.search === path, { timeout: 10000 });
}

async function setUpAccount(email, password = "secret-pass") {
  await signUp(page, at, email, password);
  await waitForPath("/");
}

describe("signing in and out", () => {
  it("sets up a first-time account, signs out and signs in again", async () => {
    const email = newEmail();
    await setUpAccount(`  ${email} `);
    await notice("Account created — you are all set!");
    await page.locator(".sidebar").getByText(email).waitFor();

    await page.getByRole("button", { name: "Sign Out" }).click();
    await waitForPath("/login");
    await page.getByRole("heading", { name: "Sign in to Corvane Enterprise" }).waitFor();

    await page.getByLabel("Email").fill(email);
    await page.getByLabel("Password").fill("secret-pass");
    await page.getByRole("button", { name: "Sign In" }).click();
    await waitForPath("/");
    await notice("Signed in");
    await page.locator(".sidebar").getByText(email).waitFor();

    // The sign-in page replaced its own history entry.
    await page.goBack();
    await page.waitForTimeout(300);
    assert.notEqual(pathOf(page), "/login");
  });

  it("tells a wrong password and empty fields apart, keeping what was typed", async () => {
    const email = newEmail();
    await setUpAccount(email);
    await page.getByRole("button", { name: "Sign Out" }).click();
    await waitForPath("/login");

    await page.getByRole("button", { name: "Sign In" }).click();
    await notice("Enter your email and password");

    await page.getByLabel("Email").fill(email);
    await page.getByLabel("Password").fill("wrong-pass");
    await page.getByRole("button", { name: "Sign In" }).click();
    await notice("Incorrect email or password. Please try again.");
    assert.equal(pathOf(page), "/login");
    assert.equal(await page.getByLabel("Email").inputValue(), email);

    // Switching the mode keeps both fields.
    await page.getByRole("button", { name: /set up your account/i }).click();
    await page.getByRole("heading", { name: "Set up your account" }).waitFor();
    await page.getByRole("button", { name: "← Already have an account? Sign in" }).click();
    assert.equal(await page.getByLabel("Email").inputValue(), email);
    assert.equal(await page.getByLabel("Password").inputValue(), "wrong-pass");
  });

  it("shows a banner and no way to submit when no backend is configured", async () => {
    // The same page served without the server's announcement, as from a static host.
    await page.route("**/login", async (route) => {
      const response = await route.fetch();
      const announcement = /<script>window\.__CORVANE_BACKEND__[^<]*<\/script>/;
      const html = (await response.text()).replace(announcement, "");
      await route.fulfill({ response, body: html });
    });
    await page.goto(at("/login"));
    await page
      .getByRole("alert")
      .getByText(/anonymous key/)
      .waitFor();
    assert.equal(await page.getByRole("button", { name: "Sign In" }).isDisabled(), true);
    await page.getByRole("button", { name: /set up your account/i }).click();
    assert.equal(await page.getByRole("button", { name: "Create Account" }).isDisabled(), true);
  });

  it("keeps endless motion still for a user who asks for less motion", async () => {
    // The sign-in page's glows, the floating icon of an empty list and a dashboard alert's pulse.
    const preferences = { "no-preference": {}, reduce: {} };
    for (const [reducedMotion, seen] of Object.entries(preferences)) {
      await page.emulateMedia({ reducedMotion });
      await page.goto(at("/login"));
      await page.getByRole("button", { name: "Sign In" }).waitFor();
      seen.glows = await page.evaluate(
        () => getComputedStyle(document.querySelector(".login-bg"), "::before").animationName,
      );
    }
    await setUpAccount(newEmail());
    for (const [reducedMotion, seen] of Object.entries(preferences)) {
      await page.emulateMedia({ reducedMotion });
      await page.goto(at("/clients"));
      await page.getByText("No clients").waitFor();
      Object.assign(
        seen,
        await page.evaluate(() => {
          const emptyIcon = [...document.querySelectorAll("div")].find(
            (element) =>
              element.nextElementSibling?.firstElementChild?.textContent === "No clients",
          );
          // A new business has no overdue invoice to raise the alert, so its dot is made here.
          const alert = document.createElement("span");
          alert.className = "stat-alert";
          document.body.append(alert);
          const seenNow = {
            emptyList: getComputedStyle(emptyIcon).animationName,
            alert: getComputedStyle(alert).animationName,
          };
          alert.remove();
          return seenNow;
        }),
      );
    }
    assert.deepEqual(preferences, {
      "no-preference": { glows: "gradient-shift", emptyList: "float", alert: "pulse-glow" },
      reduce: { glows: "none", emptyList: "none", alert: "none" },
    });
  });

  it("blurs what lies behind the sign-in card, dialogs, the palette and notices", async () => {
    await page.goto(at("/login"));
    await page.getByRole("button", { name: "Sign In" }).waitFor();
    const blurs = await page.evaluate(() => {
      const blurOf = (element) => getComputedStyle(element).backdropFilter;
      const made = (className) => {
        const element = document.createElement("div");
        element.className = className;
        document.body.append(element);
        const blur = blurOf(element);
        element.remove();
        return blur;
      };
      return {
        card: blurOf(document.querySelector(".login-card")),
        dialog: made("modal-overlay"),
        palette: made("palette-backdrop"),
        notice: made("toast"),
      };
    });
    assert.deepEqual(blurs, {
      card: "blur(20px)",
      dialog: "blur(8px)",
      palette: "blur(8px)",
      notice: "blur(12px)",
    });
  });

  it("refuses a short password when setting up, before any request", async () => {
    await page.goto(at("/login"));
    await page.getByRole("button", { name: /set up your account/i }).click();
    await page.getByLabel("Email").fill(newEmail());
    await page.getByLabel("Password").fill("12345");
    const authRequests = [];
    page.on("request", (request) => {
      if (request.url().includes("/auth/v1/")) authRequests.push(request.url());
    });
    await page.getByRole("button", { name: "Create Account" }).click();
    await notice("Password must be at least 6 characters");
    assert.equal(pathOf(page), "/login");
    assert.deepEqual(authRequests, []);
  });
});

describe("routes and the session guard", () => {
  it("sends a visitor without a session from /settings to /login, replacing the entry", async () => {
    await page.goto("about:blank");
    await page.goto(at("/settings"));
    await waitForPath("/login");
    await page.goBack();
    await page.waitForURL("about:blank");
  });

  it("gives up on a session read after 8000 ms and sends the user to /login", async () => {
    await setUpAccount(newEmail());
    // An expired session must be refreshed before it is read; the refresh never answers.
    await page.evaluate(() => {
      const session = JSON.parse(localStorage.getItem("corvane.auth"));
      session.expires_at = 1;
      localStorage.setItem("corvane.auth", JSON.stringify(session));
    });
    await page.route("**/auth/v1/token**", () => {});
    await page.goto(at("/clients"));
    const started = Date.now();
    await page.getByText("Loading your workspace...").waitFor();
    await page.waitForURL(at("/login"), { timeout: 15000 });
    const waited = Date.now() - started;
    assert.ok(waited > 7000 && waited < 12000, `waited ${waited} ms`);
  });

  it("replaces an unknown path by / without an entry of its own", async () => {
    await setUpAccount(newEmail());
    await page.goto("about:blank");
    await page.goto(at("/no/such/page"));
    await waitForPath("/");
    await page.getByRole("heading", { name: "Dashboard" }).waitFor();
    await page.goBack();
    await page.waitForURL("about:blank");
  });

  it("marks the current entry, titles the page and offers New Document only on document pages", async () => {
    await setUpAccount(newEmail());
    const active = () => page.locator(".sidebar .nav-item.active").allTextContents();
    // The sidebar follows the route a moment after the address changes.
    const activeBecomes = async (expected) => {
      for (
        let tries = 0;
        tries < 50 && JSON.stringify(await active()) !== JSON.stringify(expected);
        tries++
      ) {
        await page.waitForTimeout(100);
      }
      assert.deepEqual(await active(), expected);
    };
    await activeBecomes(["Dashboard"]);

    await page.locator(".sidebar").getByRole("link", { name: "Delivery Notes" }).click();
    await waitForPath("/delivery-notes");
    await activeBecomes(["Delivery Notes"]);
    await page.getByRole("heading", { name: "Delivery Notes" }).waitFor();
    await page.getByText("Track deliveries").waitFor();
    await page.getByRole("button", { name: "New Document" }).click();
    await waitForPath("/create?type=Delivery%20Note");
    await activeBecomes([]);
    assert.equal(await page.locator("header h1").textContent(), "Corvane");

    await page.locator(".sidebar").getByRole("link", { name: "Clients" }).click();
    await waitForPath("/clients");
    assert.equal(await page.getByRole("button", { name: "New Document" }).count(), 0);
  });
});

describe("sidebar counts", () => {
  it("counts documents by type in one call to the backend, refreshing on navigation", async () => {
    const email = newEmail();
    await setUpAccount(email);
    const documentReads = [];
    const countCalls = [];
    page.on("request", (request) => {
      if (request.url().includes("/rest/v1/documents"))
        documentReads.push({ method: request.method(), url: new URL(request.url()) });
      if (request.url().includes("/rest/v1/rpc/count_documents")) countCalls.push(request.url());
    });

    const { backend, userId } = await backendFor(tests.server, email);
    const rows = ["Quote", "Quote", "Quote", "Receipt"].map((type) => ({ user_id: userId, type }));
    assert.equal((await backend.from("documents").insert(rows)).error, null);
    await backend.auth.signOut();

    const pill = (label) =>
      page.locator(".sidebar .nav-item", { hasText: label }).locator("span").nth(1);
    await page
      .locator(".sidebar")
      .getByRole("link", { name: /Receipts/ })
      .click();
    await waitForPath("/receipts");
    await page.locator(".sidebar .nav-item", { hasText: "Quotations" }).getByText("3").waitFor();
    assert.equal(await pill("Receipts").textContent(), "1");
    assert.equal(await pill("Invoices").count(), 0);
    assert.equal(await pill("Delivery Notes").count(), 0);
    // The types are counted by the backend, not from documents read for it: no count-only read
    // per type, and no read of the documents embeds their items.
    assert.ok(countCalls.length > 0, "the counts were not asked of the backend");
    const headReads = documentReads.filter((read) => read.method === "HEAD");
    assert.deepEqual(
      headReads.map((read) => read.url.href),
      [],
      "a type was counted by a read of its own",
    );
    for (const { url } of documentReads)
      assert.ok(!url.searchParams.get("select")?.includes("document_items"), url.href);
  });
});

describe("command palette", () => {
  it("opens with Ctrl+K, filters, moves by arrow keys and runs with Enter", async () => {
    await setUpAccount(newEmail());
    const dialog = page.getByRole("dialog", { name: "Command palette" });

    await page.keyboard.press("Control+k");
    await dialog.waitFor();
    await page.keyboard.press("Control+k");
    await dialog.waitFor({ state: "detached" });

    await page.keyboard.press("Control+k");
    const field = page.getByPlaceholder("Search commands...");
    await page.waitForFunction(
      () => document.activeElement?.getAttribute("aria-label") === "Search commands",
    );
    await field.pressSequentially("DELIVERY");
    assert.deepEqual(await dialog.locator(".palette-item").allTextContents(), [
      "Go to Delivery Notes",
      "New Delivery Note",
    ]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await waitForPath("/create?type=Delivery%20Note");
    await dialog.waitFor({ state: "detached" });

    await page.keyboard.press("Control+k");
    await field.fill(" go");
    await dialog.getByText("No commands found").waitFor();
    await page.evaluate(() => document.activeElement?.blur());
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
  });

  it("opens from the search button and runs an entry by mouse; the backdrop closes it", async () => {
    await setUpAccount(newEmail());
    const dialog = page.getByRole("dialog", { name: "Command palette" });

    await page.getByRole("button", { name: /Search\.\.\./ }).click();
    await dialog.waitFor();
    await page.mouse.click(20, 780);
    await dialog.waitFor({ state: "detached" });

    await page.getByRole("button", { name: /Search\.\.\./ }).click();
    const receipt = dialog.getByRole("button", { name: "New Receipt" });
    await receipt.hover();
    assert.equal(await receipt.getAttribute("data-selected"), "true");
    await receipt.click();
    await waitForPath("/create?type=Receipt");
  });
});

describe("look", () => {
  it("keeps the theme across a reload", async () => {
    await setUpAccount(newEmail());
    const theme = () => page.evaluate(() => document.documentElement.getAttribute("data-theme"));
    assert.equal(await theme(), "light");
    await page.getByRole("button", { name: "Toggle theme" }).click();
    assert.equal(await theme(), "dark");
    await page.reload();
    await page.locator(".sidebar").getByText("Light Mode").waitFor();
    assert.equal(await theme(), "dark");
    assert.equal(await page.evaluate(() => localStorage.getItem("corvane.theme")), "dark");
  });

  it("turns the layout into one column at 900 px wide but not at 901 px", async () => {
    await setUpAccount(newEmail());
    const sidebarBox = () =>
      page.locator(".sidebar").evaluate((sidebar) => {
        const style = getComputedStyle(sidebar);
        return {
          width: Math.round(sidebar.getBoundingClientRect().width),
          maxHeight: style.maxHeight,
          position: style.position,
          pagePadding: getComputedStyle(document.querySelector(".page-body")).paddingLeft,
        };
      });
    await page.setViewportSize({ width: 900, height: 700 });
    assert.deepEqual(await sidebarBox(), {
      width: 900,
      maxHeight: "240px",
      position: "static",
      pagePadding: "12px",
    });
    await page.setViewportSize({ width: 901, height: 700 });
    assert.deepEqual(await sidebarBox(), {
      width: 260,
      maxHeight: "none",
      position: "sticky",
      pagePadding: "32px",
    });
  });
});

// Stands in for the desktop shell's page-side call interface before the page's scripts run;
// window.__fakeShell.emit(payload) sends a menu command to every listening.
function installFakeShell() {
  const listeners = new Set();
  let nextListener = 1;
  const shell = {
    onmessage: null,
    postMessage(text) {
      const call = JSON.parse(text);
      let value = null;
      if (call.service === "event" && call.operation === "listen") {
        value = { listener: nextListener++ };
        listeners.add(value.listener);
      } else if (call.service === "event" && call.operation === "unlisten") {
        listeners.delete(call.args.listener);
      }
      setTimeout(() => shell.onmessage?.(JSON.stringify({ type: "result", id: call.id, value })));
    },
  };
  window.__CORVANE_SHELL__ = shell;
  window.__fakeShell = {
    listening: () => listeners.size,
    emit(payload) {
      for (const listener of listeners) {
        shell.onmessage?.(JSON.stringify({ type: "event", listener, payload }));
      }
    },
  };
}

describe("inside the desktop shell", () => {
  it("starts at the fragment, never writes the address bar and follows menu commands", async () => {
    await setUpAccount(newEmail());
    await page.addInitScript(installFakeShell);
    await page.goto("about:blank");
    await page.goto(at("/#/clients"));
    await page.getByRole("heading", { name: "Clients" }).waitFor();
    assert.equal(await page.evaluate(() => window.corvaneDesktop?.isDesktop), true);

    const emit = (command) => page.evaluate((payload) => window.__fakeShell.emit(payload), command);
    await page.waitForFunction(() => window.__fakeShell.listening() > 0);
    await emit("new-invoice");
    await page.locator("header h1", { hasText: "Corvane" }).waitFor();
    await emit("no-such-command");
    await emit("settings");
    await page.getByRole("heading", { name: "Settings" }).waitFor();
    assert.equal(new URL(page.url()).pathname + new URL(page.url()).hash, "/#/clients");

    await emit("sign-out");
    await page.getByRole("heading", { name: "Sign in to Corvane Enterprise" }).waitFor();
    assert.equal(await page.evaluate(() => localStorage.getItem("corvane.auth")), null);
  });

  it("opens the dashboard for a fragment that is not a path", async () => {
    await setUpAccount(newEmail());
    await page.addInitScript(installFakeShell);
    await page.goto(at("/settings#clients"));
    await page.getByRole("heading", { name: "Dashboard" }).waitFor();
    assert.equal(new URL(page.url()).pathname, "/settings");
  });
});

describe("error screen", () => {
  it("replaces the page on a render failure and Reset & Restart signs the user out", async () => {
    await setUpAccount(newEmail());
    await page.getByRole("button", { name: "Toggle theme" }).click();
    const crashes = [];
    page.on("console", (message) => {
      if (message.type() === "error" && message.text().startsWith("Corvane crashed:")) {
        crashes.push(message.text());
      }
    });

    // Something outside React (a browser extension, say) takes the page body away;
    // the next navigation then fails while React updates the page.
    await page.evaluate(() => document.querySelector("main.page-body")?.remove());
    await page.locator(".sidebar").getByRole("link", { name: "Invoices" }).click();
    await page.getByRole("heading", { name: "Something went wrong" }).waitFor();
    assert.equal(crashes.length > 0, true);
    assert.equal(await page.locator("pre").count(), 1);

    await page.getByRole("button", { name: "Reset & Restart" }).click();
    await waitForPath("/login");
    assert.equal(await page.evaluate(() => localStorage.getItem("corvane.auth")), null);
    assert.equal(
      await page.evaluate(() => document.documentElement.getAttribute("data-theme")),
      "light",
    );
  });
});
