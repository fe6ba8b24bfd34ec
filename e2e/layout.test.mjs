// Layout seen by its boxes: what must stay inside its column or card, on one row, or in order.
import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { browserTests, newEmail, signUp } from "./browserTests.mjs";
import { backendFor } from "./seedBusiness.mjs";

const tests = browserTests({ width: 1440, height: 900 });
let page;

beforeEach(async () => {
  ({ page } = await tests.newPage());
});

const at = tests.at;
const notice = (text) => page.locator(".toast").getByText(text, { exact: true }).first().waitFor();
const today = () => new Date().toLocaleDateString("en-CA");
const LONG_NAME = `Chitungwiza${"Wholesale".repeat(9)}Holdings`;

/** A new account signed in in the browser, with a backend client signed in as the same user. */
async function newAccount() {
  const email = newEmail("layout");
  await signUp(page, at, email);
  const { backend, userId } = await backendFor(tests.server, email);
  const insert = async (table, rows) => {
    const { error } = await backend
      .from(table)
      .insert(rows.map((row) => ({ user_id: userId, ...row })));
    assert.equal(error, null);
  };
  return { insert };
}

const box = async (locator) => {
  const found = await locator.boundingBox();
  assert.ok(found, `${locator} has no box`);
  return found;
};

/** Fails unless `inner` lies within `outer` from left to right (half a pixel of rounding). */
function assertWithin(inner, outer, what) {
  assert.ok(
    inner.x >= outer.x - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5,
    `${what}: ${inner.x}–${inner.x + inner.width} is not within ${outer.x}–${outer.x + outer.width}`,
  );
}

/** Fails unless what is drawn at the list's corners is the list, not something over it. */
async function assertListOnTop(listBox, what) {
  for (const [x, y] of [
    [listBox.x + 4, listBox.y + 4],
    [listBox.x + listBox.width - 4, listBox.y + listBox.height - 4],
  ]) {
    const shown = await page.evaluate(
      ([px, py]) => document.elementFromPoint(px, py)?.closest('[role="listbox"]') !== null,
      [x, y],
    );
    assert.ok(shown, `${what} is hidden at (${x}, ${y})`);
  }
}

/** Fails when the element's own text runs past its box, whether shown or clipped. */
async function assertNoOverflow(locator, what) {
  const { scroll, client } = await locator.evaluate((element) => ({
    scroll: element.scrollWidth,
    client: element.clientWidth,
  }));
  assert.ok(scroll <= client, `${what}: text ${scroll} px wide in a box of ${client} px`);
}

/** Fails when the element's text runs out of its box, unless it is cut off with an ellipsis. */
async function assertContained(locator, what) {
  const seen = await locator.evaluate((element) => {
    const style = getComputedStyle(element);
    const cut = style.overflowX === "hidden" && style.textOverflow === "ellipsis";
    return cut || element.scrollWidth <= element.clientWidth
      ? null
      : `text ${element.scrollWidth} px wide in a box of ${element.clientWidth} px`;
  });
  assert.equal(seen, null, what);
}

describe("the editor", () => {
  it("keeps its action bar on one row at 1440 px for every type of new document", async () => {
    await newAccount();
    await page.goto(at("/create?type=Quote"));
    const bar = page.locator(".editor-actions");
    const back = bar.getByRole("button", { name: "Back" });
    const column = page.locator(".document-editor > :first-child");
    for (const type of ["Quote", "Invoice", "Delivery Note", "Receipt"]) {
      const typeButton = page.getByRole("button", { name: type, exact: true });
      await typeButton.click();
      const save = bar.getByRole("button", { name: `Save ${type}` });
      const [backBox, saveBox, columnBox] = [await box(back), await box(save), await box(column)];
      assert.equal(saveBox.y, backBox.y, `"Save ${type}" is on another row than "Back"`);
      assertWithin(saveBox, columnBox, `"Save ${type}"`);
      assertWithin(await box(typeButton), columnBox, `the type button "${type}"`);
    }
  });

  it("keeps a huge line total inside its column, clear of the remove button", async () => {
    await newAccount();
    await page.goto(at("/create?type=Invoice"));
    await page.getByLabel("Price").fill("1234560000000");
    const amount = page.locator(".line-item-amount");
    await amount.getByText("$1,234,560,000,000.00").waitFor();
    const [amountBox, removeBox] = [
      await box(amount),
      await box(page.getByRole("button", { name: "Remove item" })),
    ];
    assert.ok(
      amountBox.x + amountBox.width <= removeBox.x,
      "the total runs under the remove button",
    );
    await assertNoOverflow(amount, "the line total");
  });

  it("draws a line's product list whole over the lines below it in a long invoice", async () => {
    const { insert } = await newAccount();
    await insert("products", [
      { name: "Cement 50kg", price: 12.5, unit: "bag", sku: "CEM-50" },
      { name: "Cement 25kg", price: 7, unit: "bag", sku: "CEM-25" },
      { name: "Cement white", price: 9, unit: "bag", sku: "CEM-W" },
    ]);
    await page.goto(at("/create?type=Invoice"));
    const description = page.getByPlaceholder("Item description or search products...");
    while ((await description.count()) < 14) {
      await page.getByRole("button", { name: "Add Item" }).click();
    }
    // Lines are drawn in groups of ten; the tenth line's list lies over the next group.
    await description.nth(9).fill("Cem");
    const list = page.getByRole("listbox", { name: "Products" });
    await list.getByRole("option", { name: /Cement white/ }).waitFor();
    await list.scrollIntoViewIfNeeded();
    const listBox = await box(list);
    const nextLineBox = await box(description.nth(10));
    assert.ok(listBox.y + listBox.height > nextLineBox.y, "the list does not reach the next group");
    await assertListOnTop(listBox, "the product list");
    await list.getByRole("option", { name: /Cement white/ }).click();
    assert.equal(await description.nth(9).inputValue(), "Cement white");
  });

  it("opens the template picker whole over the preview, and a press on the preview closes it", async () => {
    await newAccount();
    await page.goto(at("/create?type=Invoice"));
    await page.getByPlaceholder("Start typing to search clients...").fill("Acme Ltd");
    const preview = page.locator('iframe[title="PDF Preview"]');
    // Building the first PDF takes long on a busy machine.
    await preview.waitFor({ timeout: 60000 });
    await page.getByTitle("Change PDF template").click();
    const dropdown = page.getByRole("listbox", { name: "PDF Template" });
    const dropdownBox = await box(dropdown);
    assertWithin(dropdownBox, { x: 0, width: 1440 }, "the dropdown");
    await assertListOnTop(dropdownBox, "the dropdown");
    await dropdown.getByText("PDF Template", { exact: true }).waitFor();

    const previewBox = await box(preview);
    await page.mouse.click(
      previewBox.x + previewBox.width / 2,
      previewBox.y + previewBox.height - 40,
    );
    await dropdown.waitFor({ state: "detached" });
  });

  it("turns its line items into single-column cards at 900 px", async () => {
    await newAccount();
    await page.setViewportSize({ width: 900, height: 900 });
    await page.goto(at("/create?type=Invoice"));
    await page.getByLabel("Price").fill("12.5");
    assert.equal(await page.locator(".line-items-head").isVisible(), false, "the header row shows");
    const item = page.locator(".line-item");
    const itemBox = await box(item);
    const parts = [
      page.getByLabel("Description"),
      page.getByLabel("Price"),
      page.getByLabel("Qty"),
      item.locator(".line-item-amount"),
      page.getByRole("button", { name: "Remove item" }),
    ];
    let previous;
    for (const part of parts) {
      const partBox = await box(part);
      assertWithin(partBox, itemBox, String(part));
      if (previous)
        assert.ok(
          partBox.y >= previous.y + previous.height,
          `${part} is not below the part before it`,
        );
      previous = partBox;
    }
    assert.equal(
      (await box(page.getByLabel("Description"))).x,
      (await box(item.locator(".line-item-amount"))).x,
    );
  });
});

describe("headline figures", () => {
  const HUGE = 1_234_567_890.12;
  it("fit their cards at 1440 and 1100 px, whole or compact with the whole amount on hover", async () => {
    const account = await newAccount();
    await account.insert("documents", [
      {
        type: "Invoice",
        date: today(),
        total: HUGE,
        client_name: "Acme Ltd",
        currency_symbol: "$",
      },
      {
        type: "Invoice",
        date: today(),
        total: 98_765_432.1,
        client_name: "Acme Ltd",
        currency_symbol: "$",
      },
    ]);
    const full = { "Total Revenue": "$1,333,333,322.22", Outstanding: "$1,333,333,322.22" };
    for (const width of [1440, 1100]) {
      await page.setViewportSize({ width, height: 900 });
      await page.goto(at("/"));
      for (const label of Object.keys(full)) {
        const card = page.getByRole("button", { name: label, exact: true });
        const value = card.locator(".stat-value");
        await value.getByText(/\$1/).waitFor();
        assertWithin(await box(value), await box(card), `${label} at ${width} px`);
        await assertNoOverflow(value, `${label} at ${width} px`);
        const text = await value.textContent();
        if (text !== full[label]) {
          assert.match(text, /^\$[\d.]+[kMBT]$/, `${label} at ${width} px`);
          assert.equal(await value.getAttribute("title"), full[label], `${label}'s tooltip`);
        }
      }
      const chart = page.locator(".recharts-wrapper").first();
      const ticks = chart.locator(
        ".recharts-yAxis-tick-labels .recharts-cartesian-axis-tick-value",
      );
      await ticks.first().waitFor();
      const labels = await ticks.allTextContents();
      assert.equal(new Set(labels).size, labels.length, `repeated ticks: ${labels}`);
      for (const label of labels) assert.match(label, /^\$[\d.]+[kMBT]?$/);
      const chartBox = await box(chart);
      for (const tick of await ticks.all())
        assertWithin(await box(tick), chartBox, "a revenue tick");

      await page.goto(at("/reports"));
      await page.getByRole("button", { name: "All Time" }).click();
      for (const label of ["Invoiced", "Outstanding"]) {
        const card = page.getByRole("region", { name: label, exact: true });
        const value = card.getByTestId("figure-value");
        await value.getByText(/\$1/).waitFor();
        assertWithin(await box(value), await box(card), `${label} at ${width} px`);
        await assertNoOverflow(value, `${label} at ${width} px`);
      }
    }
  });
});

describe("long names", () => {
  it("break or are cut short with the whole name on hover, never pushing other columns away", async () => {
    const account = await newAccount();
    await account.insert("clients", [
      { name: LONG_NAME, email: `${"accounts".repeat(8)}@example.co.zw` },
    ]);
    await account.insert("documents", [
      {
        type: "Invoice",
        date: today(),
        total: 150,
        status: "sent",
        client_name: LONG_NAME,
        currency_symbol: "$",
      },
    ]);
    for (const width of [1440, 1100]) {
      await page.setViewportSize({ width, height: 900 });
      await page.goto(at("/clients"));
      const entry = page.locator(".client-entry", { hasText: LONG_NAME });
      const name = entry.getByText(LONG_NAME, { exact: true });
      await assertContained(name, `the listed name at ${width} px`);
      assert.ok(
        (await box(name)).x + (await box(name)).width <= (await box(entry.locator(".badge"))).x,
        `the name runs over the document count at ${width} px`,
      );
      assert.equal(await name.getAttribute("title"), LONG_NAME, "the listed name's tooltip");
      await entry.click();
      const heading = page.getByRole("heading", { name: LONG_NAME });
      const card = page.locator(".card", { has: heading });
      await assertContained(heading, `the details heading at ${width} px`);
      const [headingBox, editBox] = [
        await box(heading),
        await box(card.getByRole("button", { name: "Edit" })),
      ];
      assertWithin(headingBox, await box(card), `the heading at ${width} px`);
      const besideEdit =
        headingBox.y < editBox.y + editBox.height && editBox.y < headingBox.y + headingBox.height;
      assert.ok(
        !besideEdit || headingBox.x + headingBox.width <= editBox.x,
        "the heading runs over Edit",
      );

      await page.goto(at("/"));
      const recent = page.locator(".card", {
        has: page.getByRole("columnheader", { name: "Status" }),
      });
      const row = recent.locator("tbody tr", { hasText: "INV" }).first();
      await row.waitFor();
      assertWithin(
        await box(row.locator("td").last()),
        await box(recent),
        `the status column at ${width} px`,
      );
      // The name gives way; the date keeps to one line.
      const dateLines = await row
        .locator("td")
        .nth(2)
        .evaluate((cell) => {
          const range = document.createRange();
          range.selectNodeContents(cell);
          return new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
        });
      assert.equal(dateLines, 1, `the date wraps at ${width} px`);
      const client = row.getByText(LONG_NAME, { exact: true });
      await assertContained(client, `the recent document's client at ${width} px`);
      assert.equal(await client.getAttribute("title"), LONG_NAME, "the recent client's tooltip");

      await page.goto(at("/reports"));
      await page.getByRole("button", { name: "All Time" }).click();
      const top = page.getByRole("region", { name: "Top Clients" });
      const amount = top.locator("tbody tr").first().locator("td").last();
      await amount.getByText("$150.00").waitFor();
      assertWithin(
        await box(amount),
        await box(top.locator(".card")),
        `the top client's amount at ${width} px`,
      );
      const topName = top.getByText(LONG_NAME, { exact: true });
      await assertContained(topName, `the top client's name at ${width} px`);
      assert.equal(await topName.getAttribute("title"), LONG_NAME, "the top client's tooltip");
    }
  });
});

describe("lists of clients and products", () => {
  const EXPECTED = ["aardvark", "Ärmel", "Zinc"];
  const cases = [
    {
      list: "clients",
      path: "/clients",
      add: "Add Client",
      nameField: "Full Name",
      added: "Client added",
      names: () => page.locator(".client-entry > span > span:first-child").allTextContents(),
    },
    {
      list: "products",
      path: "/products",
      add: "Add Product",
      nameField: "Name",
      added: "Product added",
      names: () => page.locator("tbody tr td:first-child > :first-child").allTextContents(),
    },
  ];
  for (const { list, path, add, nameField, added, names } of cases) {
    it(`keep the ${list} in the locale's order after an add and after a reopen`, async () => {
      const account = await newAccount();
      await account.insert(list, [{ name: "Zinc" }, { name: "aardvark" }]);
      await page.goto(at(path));
      await page.getByText("aardvark", { exact: true }).waitFor();
      await page.getByRole("button", { name: add }).click();
      await page.getByLabel(nameField).fill("Ärmel");
      await page.getByRole("dialog").getByRole("button", { name: add }).click();
      await notice(added);
      assert.deepEqual(await names(), EXPECTED, "after the add");
      await page.reload();
      await page.getByText("aardvark", { exact: true }).waitFor();
      assert.deepEqual(await names(), EXPECTED, "after a reopen");
    });
  }
});
