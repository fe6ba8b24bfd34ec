import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { authHeaders, rawRequest, startServer } from "./harness.mjs";

const uuid = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

function documentRow(userId, fields = {}) {
  return {
    user_id: userId,
    type: "Quote",
    date: "2024-03-01",
    status: "draft",
    total: 0,
    currency_symbol: "$",
    ...fields,
  };
}

async function insertDocument(client, row, items = []) {
  const { data, error } = await client.from("documents").insert(row).select().single();
  assert.equal(error, null);
  if (items.length) {
    const rows = items.map((item, i) => ({ document_id: data.id, sort_order: i, ...item }));
    const inserted = await client.from("document_items").insert(rows);
    assert.equal(inserted.error, null);
  }
  return data;
}

const names = (rows) => rows.map((row) => row.name);

describe("stored values come back typed by column", () => {
  test("a product round-trips with numbers, booleans, nulls and number-like text", async () => {
    const { client, user } = await server.anonymousUser();
    const cases = [
      {
        name: "Widget",
        description: null,
        price: 12.5,
        unit: "pcs",
        sku: "007",
        track_stock: true,
        stock_qty: 0,
      },
      {
        name: "1e3",
        description: 'O\'Brien "quoted" — ü € 😀\nline two',
        price: 0,
        unit: null,
        sku: null,
        track_stock: false,
        stock_qty: null,
      },
      {
        name: "Big",
        description: "",
        price: 0.1 + 0.2,
        unit: "",
        sku: "0012",
        track_stock: true,
        stock_qty: 1234567.891,
      },
    ];
    for (const product of cases) {
      const inserted = await client
        .from("products")
        .insert({ user_id: user.id, ...product })
        .select()
        .single();
      assert.equal(inserted.error, null);
      assert.equal(inserted.status, 201);
      const row = inserted.data;
      assert.match(row.id, uuid);
      assert.equal(row.user_id, user.id);
      for (const [column, value] of Object.entries(product)) {
        assert.strictEqual(row[column], value, `${product.name}.${column} as inserted`);
      }
      const read = await client.from("products").select("*").eq("id", row.id).single();
      assert.deepEqual(read.data, row, "a read gives the row that the insert returned");
    }
  });

  test("a document and its items keep dates, money and integers as given", async () => {
    const { client, user } = await server.anonymousUser();
    const doc = {
      ...documentRow(user.id),
      type: "Invoice",
      document_number: "INV-0042",
      client_name: "Zimbabwe Traders",
      client_phone: "0771234567",
      date: "2024-02-29",
      due_date: null,
      payment_status: "partial",
      total: 1234567.891,
      tax_rate: 15,
      discount_amount: null,
      discount_percent: 0,
      amount_paid: 0.5,
      transport_and_food: null,
      currency_code: "USD",
      notes: null,
    };
    const stored = await insertDocument(client, doc, [
      { name: "Labour", price: 45.75, quantity: 2.5, unit: "h", labour_rate: null },
    ]);
    for (const [column, value] of Object.entries(doc)) {
      assert.strictEqual(stored[column], value, `documents.${column}`);
    }
    assert.match(stored.id, uuid);
    assert.ok(!Number.isNaN(Date.parse(stored.created_at)), `created_at ${stored.created_at}`);
    assert.ok(!Number.isNaN(Date.parse(stored.updated_at)), `updated_at ${stored.updated_at}`);

    const { data: items } = await client
      .from("document_items")
      .select("id, document_id, name, price, quantity, unit, labour_rate, sort_order")
      .eq("document_id", stored.id);
    assert.equal(items.length, 1);
    const { id, ...item } = items[0];
    assert.match(id, uuid);
    assert.deepEqual(item, {
      document_id: stored.id,
      name: "Labour",
      price: 45.75,
      quantity: 2.5,
      unit: "h",
      labour_rate: null,
      sort_order: 0,
    });
  });
});

describe("reads", () => {
  let client;
  // unit: kg, kg, pcs, pcs, null — price is numeric, so 100 > 9 (not as text).
  const products = [
    { name: "Alpha", price: 2, unit: "kg", track_stock: true, stock_qty: 5 },
    { name: "Bravo", price: 9, unit: "kg", track_stock: false, stock_qty: null },
    { name: "Charlie", price: 10, unit: "pcs", track_stock: true, stock_qty: 0 },
    {
      name: "Delta & co, the (4th) 100%+",
      price: 100,
      unit: "pcs",
      track_stock: false,
      stock_qty: null,
    },
    { name: "Echo", price: 10.5, unit: null, track_stock: false, stock_qty: null },
  ];

  before(async () => {
    const owner = await server.anonymousUser();
    client = owner.client;
    const rows = products.map((product) => ({ user_id: owner.user.id, ...product }));
    const { error } = await client.from("products").insert(rows);
    assert.equal(error, null);
  });

  test("a column list returns exactly those columns", async () => {
    const { data, error } = await client.from("products").select("name, price").eq("name", "Alpha");
    assert.equal(error, null);
    assert.deepEqual(data, [{ name: "Alpha", price: 2 }]);
  });

  const filterCases = [
    ["eq on a number", (q) => q.eq("price", 10), ["Charlie"]],
    [
      "eq on text with comma and brackets",
      (q) => q.eq("name", "Delta & co, the (4th) 100%+"),
      ["Delta & co, the (4th) 100%+"],
    ],
    ["eq is case-sensitive", (q) => q.eq("name", "alpha"), []],
    [
      "eq on a boolean",
      (q) => q.eq("track_stock", false),
      ["Bravo", "Delta & co, the (4th) 100%+", "Echo"],
    ],
    [
      "neq leaves out nulls",
      (q) => q.neq("unit", "kg"),
      ["Charlie", "Delta & co, the (4th) 100%+"],
    ],
    [
      "in on text, one value quoted",
      (q) => q.in("name", ["Alpha", "Delta & co, the (4th) 100%+", "Zulu"]),
      ["Alpha", "Delta & co, the (4th) 100%+"],
    ],
    ["in on numbers", (q) => q.in("price", [2, 100]), ["Alpha", "Delta & co, the (4th) 100%+"]],
    ["is null", (q) => q.is("stock_qty", null), ["Bravo", "Delta & co, the (4th) 100%+", "Echo"]],
    ["is true", (q) => q.is("track_stock", true), ["Alpha", "Charlie"]],
    [
      "gt compares numbers as numbers",
      (q) => q.gt("price", 9),
      ["Charlie", "Delta & co, the (4th) 100%+", "Echo"],
    ],
    ["gte", (q) => q.gte("price", 10), ["Charlie", "Delta & co, the (4th) 100%+", "Echo"]],
    ["lt", (q) => q.lt("price", 10), ["Alpha", "Bravo"]],
    ["lte with a fraction", (q) => q.lte("price", 10.5), ["Alpha", "Bravo", "Charlie", "Echo"]],
    [
      "several filters together",
      (q) => q.gte("price", 9).lt("price", 100).eq("unit", "pcs"),
      ["Charlie"],
    ],
    ["text that tries to escape the value", (q) => q.eq("name", "x' OR '1'='1"), []],
  ];
  for (const [title, filter, expected] of filterCases) {
    test(`filter: ${title}`, async () => {
      const { data, error } = await filter(client.from("products").select("name"));
      assert.equal(error, null);
      assert.deepEqual(names(data).sort(), [...expected].sort());
    });
  }

  // Nulls sort as in PostgreSQL: last when ascending, first when descending.
  const orderCases = [
    [[["price", false]], ["Delta & co, the (4th) 100%+", "Echo", "Charlie", "Bravo", "Alpha"]],
    [[["name", true]], ["Alpha", "Bravo", "Charlie", "Delta & co, the (4th) 100%+", "Echo"]],
    [
      [
        ["unit", true],
        ["price", false],
      ],
      ["Bravo", "Alpha", "Delta & co, the (4th) 100%+", "Charlie", "Echo"],
    ],
    [
      [
        ["unit", false],
        ["name", true],
      ],
      ["Echo", "Charlie", "Delta & co, the (4th) 100%+", "Alpha", "Bravo"],
    ],
    [
      [
        ["track_stock", false],
        ["stock_qty", true],
        ["name", false],
      ],
      ["Charlie", "Alpha", "Echo", "Delta & co, the (4th) 100%+", "Bravo"],
    ],
  ];
  for (const [keys, expected] of orderCases) {
    const title = keys
      .map(([column, ascending]) => `${column} ${ascending ? "asc" : "desc"}`)
      .join(", ");
    test(`order: ${title}`, async () => {
      let query = client.from("products").select("name");
      for (const [column, ascending] of keys) query = query.order(column, { ascending });
      const { data, error } = await query;
      assert.equal(error, null);
      assert.deepEqual(names(data), expected);
    });
  }

  const pageCases = [
    ["limit", (q) => q.limit(2), ["Alpha", "Bravo"]],
    ["range (offset and limit)", (q) => q.range(1, 3), ["Bravo", "Charlie", "Echo"]],
    ["offset past the end", (q) => q.range(10, 12), []],
  ];
  for (const [title, page, expected] of pageCases) {
    test(`paging: ${title}`, async () => {
      const { data, error } = await page(client.from("products").select("name").order("price"));
      assert.equal(error, null);
      assert.deepEqual(names(data), expected);
    });
  }

  const singleCases = [
    ["single, one row", (q) => q.eq("name", "Alpha").single(), { name: "Alpha" }],
    ["single, no row", (q) => q.eq("name", "Nobody").single(), "PGRST116"],
    ["single, two rows", (q) => q.eq("unit", "kg").single(), "PGRST116"],
    ["maybeSingle, one row", (q) => q.eq("name", "Alpha").maybeSingle(), { name: "Alpha" }],
    ["maybeSingle, no row", (q) => q.eq("name", "Nobody").maybeSingle(), null],
    [
      "maybeSingle with limit 1 over many rows",
      (q) => q.order("name").limit(1).maybeSingle(),
      { name: "Alpha" },
    ],
  ];
  for (const [title, shape, expected] of singleCases) {
    test(`single-object read: ${title}`, async () => {
      const result = await shape(client.from("products").select("name"));
      if (expected === "PGRST116") {
        assert.equal(result.data, null);
        assert.equal(result.status, 406);
        assert.equal(result.error?.code, "PGRST116");
      } else {
        assert.equal(result.error, null);
        assert.deepEqual(result.data, expected);
      }
    });
  }
});

describe("embedding items", () => {
  let client;
  let docs;
  before(async () => {
    const owner = await server.anonymousUser();
    client = owner.client;
    const row = documentRow(owner.user.id);
    docs = [
      await insertDocument(client, { ...row, subject: "three" }, [
        { name: "A", price: 1, quantity: 1, unit: null, labour_rate: null },
        { name: "B", price: 2.5, quantity: 3, unit: "m", labour_rate: 4 },
        { name: "C", price: 0, quantity: 1, unit: null, labour_rate: null },
      ]),
      await insertDocument(client, { ...row, subject: "one" }, [
        { name: "D", price: 9, quantity: 1, unit: null, labour_rate: null },
      ]),
      await insertDocument(client, { ...row, subject: "none" }),
    ];
  });

  test('one document with its items under "items"', async () => {
    const { data, error } = await client
      .from("documents")
      .select("*, items:document_items(*)")
      .eq("id", docs[0].id)
      .single();
    assert.equal(error, null);
    const { items, ...doc } = data;
    assert.deepEqual(doc, docs[0]);
    const sorted = [...items].sort((a, b) => a.sort_order - b.sort_order);
    assert.deepEqual(
      sorted.map(({ name, price, quantity, unit, labour_rate, sort_order, document_id }) => ({
        name,
        price,
        quantity,
        unit,
        labour_rate,
        sort_order,
        document_id,
      })),
      [
        {
          name: "A",
          price: 1,
          quantity: 1,
          unit: null,
          labour_rate: null,
          sort_order: 0,
          document_id: docs[0].id,
        },
        {
          name: "B",
          price: 2.5,
          quantity: 3,
          unit: "m",
          labour_rate: 4,
          sort_order: 1,
          document_id: docs[0].id,
        },
        {
          name: "C",
          price: 0,
          quantity: 1,
          unit: null,
          labour_rate: null,
          sort_order: 2,
          document_id: docs[0].id,
        },
      ],
    );
  });

  test("each listed document gets only its own items; none gives an empty list", async () => {
    const { data, error } = await client
      .from("documents")
      .select("subject, items:document_items(name)")
      .in(
        "id",
        docs.map((doc) => doc.id),
      )
      .order("subject");
    assert.equal(error, null);
    const sortItems = (items) => names(items).sort();
    assert.deepEqual(
      data.map((doc) => ({ subject: doc.subject, items: sortItems(doc.items) })),
      [
        { subject: "none", items: [] },
        { subject: "one", items: ["D"] },
        { subject: "three", items: ["A", "B", "C"] },
      ],
    );
    assert.deepEqual(
      Object.keys(data[1].items[0]),
      ["name"],
      "the embedded column list is honoured",
    );
  });

  test("each of a row's embeds is written in its place, a missing parent as null", async () => {
    const { data: ann, error: clientError } = await client
      .from("clients")
      .insert({ user_id: docs[1].user_id, name: "Ann" })
      .select()
      .single();
    assert.equal(clientError, null);
    const linked = await client
      .from("documents")
      .update({ client_id: ann.id })
      .eq("id", docs[1].id);
    assert.equal(linked.error, null);
    const { data, error } = await client
      .from("documents")
      .select("subject, client:clients(name), items:document_items(name), status")
      .in(
        "id",
        docs.map((doc) => doc.id),
      )
      .order("subject");
    assert.equal(error, null);
    assert.deepEqual(data, [
      { subject: "none", client: null, items: [], status: "draft" },
      { subject: "one", client: { name: "Ann" }, items: [{ name: "D" }], status: "draft" },
      {
        subject: "three",
        client: null,
        items: [{ name: "A" }, { name: "B" }, { name: "C" }],
        status: "draft",
      },
    ]);
    assert.deepEqual(Object.keys(data[1]), ["subject", "client", "items", "status"]);
  });
});

describe("writes", () => {
  let client;
  let userId;
  before(async () => {
    const owner = await server.anonymousUser();
    client = owner.client;
    userId = owner.user.id;
  });

  test("insert of an array returns every row with return=representation", async () => {
    const rows = ["Ann", "Ben", "Cy"].map((name) => ({
      user_id: userId,
      name,
      email: `${name}@x.test`,
    }));
    const { data, error, status } = await client.from("clients").insert(rows).select();
    assert.equal(error, null);
    assert.equal(status, 201);
    assert.deepEqual(names(data).sort(), ["Ann", "Ben", "Cy"]);
    assert.equal(new Set(data.map((row) => row.id)).size, 3);
    for (const row of data) assert.match(row.id, uuid);
  });

  test("insert with return=minimal answers 201 without a body and stores the rows", async () => {
    const marker = `minimal-${Date.now()}`;
    const one = await client.from("clients").insert({ user_id: userId, name: marker, phone: "1" });
    const many = await client.from("clients").insert([
      { user_id: userId, name: marker, phone: "2" },
      { user_id: userId, name: marker, phone: "3" },
    ]);
    for (const result of [one, many]) {
      assert.equal(result.error, null);
      assert.equal(result.status, 201);
      assert.equal(result.data, null);
    }
    const { data } = await client.from("clients").select("phone").eq("name", marker).order("phone");
    assert.deepEqual(data, [{ phone: "1" }, { phone: "2" }, { phone: "3" }]);
  });

  test("rows listed by created_at descending come newest first", async () => {
    const { client: own, user } = await server.anonymousUser();
    for (const subject of ["first", "second", "third"]) {
      await insertDocument(own, documentRow(user.id, { subject }));
      await sleep(5);
    }
    const { data } = await own
      .from("documents")
      .select("subject")
      .order("created_at", { ascending: false });
    assert.deepEqual(
      data.map((row) => row.subject),
      ["third", "second", "first"],
    );
  });

  test("business settings upsert on user_id: first inserts, later ones update the same row", async () => {
    const { client: own, user } = await server.anonymousUser();
    const none = await own.from("business_settings").select("*").limit(1).maybeSingle();
    assert.deepEqual([none.data, none.error], [null, null]);

    const first = await own
      .from("business_settings")
      .upsert(
        { user_id: user.id, business_name: "One", currency_code: "USD", tax_rate: 15 },
        { onConflict: "user_id" },
      )
      .select()
      .single();
    assert.equal(first.error, null);
    assert.match(first.data.id, uuid);

    const second = await own
      .from("business_settings")
      .upsert({ user_id: user.id, business_name: "Two", tax_rate: null }, { onConflict: "user_id" })
      .select()
      .single();
    assert.equal(second.error, null);
    assert.equal(second.data.id, first.data.id);
    assert.equal(second.data.business_name, "Two");
    assert.equal(second.data.tax_rate, null);
    assert.equal(second.data.currency_code, "USD", "columns not sent are kept");

    const minimal = await own
      .from("business_settings")
      .upsert({ user_id: user.id, doc_prefix: "QQ" }, { onConflict: "user_id" });
    assert.equal(minimal.error, null);

    const { data: rows } = await own
      .from("business_settings")
      .select("id, business_name, doc_prefix");
    assert.deepEqual(rows, [{ id: first.data.id, business_name: "Two", doc_prefix: "QQ" }]);

    const duplicate = await own
      .from("business_settings")
      .insert({ user_id: user.id, business_name: "Three" });
    assert.equal(duplicate.status, 409);
    assert.equal(duplicate.error?.code, "23505");
  });

  test("a settings row read with every column can be written back as it is, timestamps included", async () => {
    const { client: own, user } = await server.anonymousUser();
    await own
      .from("business_settings")
      .insert({ user_id: user.id, business_name: "Before", tax_rate: 15 });
    const { data: stored } = await own.from("business_settings").select("*").limit(1).maybeSingle();
    await sleep(20);

    const { id, ...record } = stored;
    const saved = await own
      .from("business_settings")
      .update({ ...record, business_name: "After" })
      .eq("id", id);
    assert.equal(saved.error, null);
    const { user_id, updated_at, ...restored } = { ...record, business_name: "Restored" };
    const upserted = await own
      .from("business_settings")
      .upsert({ ...restored, user_id: user.id }, { onConflict: "user_id" })
      .select()
      .single();
    assert.equal(upserted.error, null);
    assert.equal(upserted.data.id, id);
    assert.equal(upserted.data.business_name, "Restored");
    assert.equal(upserted.data.tax_rate, 15);
    assert.ok(
      Date.parse(upserted.data.updated_at) > Date.parse(stored.updated_at),
      `updated_at is kept by the server: ${stored.updated_at} then ${upserted.data.updated_at}`,
    );
  });

  test("settings carry a logo of 1 MB as a data URL", async () => {
    const { client: own, user } = await server.anonymousUser();
    const logo = `data:image/png;base64,${Buffer.alloc(1024 * 1024, 3).toString("base64")}`;
    const signature = `data:image/png;base64,${Buffer.alloc(200 * 1024, 5).toString("base64")}`;
    const saved = await own
      .from("business_settings")
      .insert({ user_id: user.id, logo_data_url: logo, signature_data_url: signature })
      .select("id")
      .single();
    assert.equal(saved.error, null);
    const { data } = await own
      .from("business_settings")
      .select("logo_data_url, signature_data_url")
      .single();
    assert.equal(data.logo_data_url, logo);
    assert.equal(data.signature_data_url, signature);
  });

  test("a read without a limit returns every row, beyond a thousand, and a large answer arrives whole", async () => {
    const { client: own, user, session } = await server.anonymousUser();
    // About 600 KB of rows: an answer of several pieces.
    const address = "Plot 14, Samora Machel Avenue, Harare. ".repeat(10);
    const rows = Array.from({ length: 1500 }, (_, i) => ({
      user_id: user.id,
      name: `bulk-${i}`,
      address,
    }));
    assert.equal((await own.from("clients").insert(rows)).error, null);
    const { data, error } = await own.from("clients").select("id");
    assert.equal(error, null);
    assert.equal(data.length, 1500);

    const answer = await rawRequest(server.port, {
      path: "/rest/v1/clients?select=name,address&order=created_at.asc",
      headers: authHeaders(server, session.access_token),
    });
    assert.equal(answer.status, 200);
    assert.equal(Number(answer.headers["content-length"]), answer.body.length);
    assert.equal(answer.headers["content-range"], "0-1499/*");
    const read = answer.json();
    assert.deepEqual(
      read.map((row) => row.name),
      rows.map((row) => row.name),
    );
    assert.ok(read.every((row) => row.address === address));
  });

  test("update by filter changes only the matching rows", async () => {
    const { client: own, user } = await server.anonymousUser();
    const quoteA = await insertDocument(own, documentRow(user.id, { subject: "qa" }));
    const quoteB = await insertDocument(own, documentRow(user.id, { subject: "qb" }));
    const invoice = await insertDocument(
      own,
      documentRow(user.id, { type: "Invoice", subject: "inv" }),
    );

    const changed = await own
      .from("documents")
      .update({ status: "sent", amount_paid: 12.5 })
      .eq("type", "Quote")
      .select("id, status, amount_paid");
    assert.equal(changed.error, null);
    assert.deepEqual(
      changed.data.sort((a, b) => a.id.localeCompare(b.id)),
      [quoteA.id, quoteB.id].sort().map((id) => ({ id, status: "sent", amount_paid: 12.5 })),
    );

    const minimal = await own
      .from("documents")
      .update({ payment_status: "paid" })
      .eq("id", invoice.id);
    assert.equal(minimal.error, null);
    assert.equal(minimal.status, 204);
    assert.equal(minimal.data, null);

    const nothing = await own
      .from("documents")
      .update({ status: "x" })
      .eq("subject", "no such")
      .select();
    assert.deepEqual([nothing.error, nothing.data], [null, []]);

    const { data } = await own
      .from("documents")
      .select("subject, status, payment_status")
      .order("subject");
    assert.deepEqual(data, [
      { subject: "inv", status: "draft", payment_status: "paid" },
      { subject: "qa", status: "sent", payment_status: null },
      { subject: "qb", status: "sent", payment_status: null },
    ]);
  });

  test("delete by filter removes only the matching rows and a document takes its items along", async () => {
    const { client: own, user } = await server.anonymousUser();
    const item = { name: "line", price: 1, quantity: 1, unit: null, labour_rate: null };
    const gone = await insertDocument(own, documentRow(user.id, { subject: "gone" }), [item, item]);
    const kept = await insertDocument(own, documentRow(user.id, { subject: "kept" }), [item]);

    const deleted = await own.from("documents").delete().eq("id", gone.id).select("id");
    assert.equal(deleted.error, null);
    assert.deepEqual(deleted.data, [{ id: gone.id }]);

    const { data: docs } = await own.from("documents").select("subject");
    assert.deepEqual(docs, [{ subject: "kept" }]);
    const { data: items } = await own.from("document_items").select("document_id");
    assert.deepEqual(items, [{ document_id: kept.id }]);

    const clients = await own
      .from("clients")
      .insert(["x", "y", "z"].map((name) => ({ user_id: user.id, name })))
      .select("id, name");
    const byName = Object.fromEntries(clients.data.map((row) => [row.name, row.id]));
    const minimal = await own.from("clients").delete().in("id", [byName.x, byName.z]);
    assert.equal(minimal.error, null);
    assert.equal(minimal.status, 204);
    const { data: left } = await own.from("clients").select("name");
    assert.deepEqual(left, [{ name: "y" }]);
  });

  test("an item for a document that does not exist is refused", async () => {
    const { error } = await client.from("document_items").insert({
      document_id: "00000000-0000-4000-8000-000000000000",
      name: "orphan",
      price: 1,
      quantity: 1,
      sort_order: 0,
    });
    assert.ok(error, "insert must fail");
    const { data } = await client.from("document_items").select("id").eq("name", "orphan");
    assert.deepEqual(data, []);
  });
});

describe("refused requests", () => {
  let client;
  let userId;
  before(async () => {
    const owner = await server.anonymousUser();
    client = owner.client;
    userId = owner.user.id;
  });

  const count = async (name) =>
    (await client.from("products").select("id").eq("name", name)).data.length;

  const badWrites = [
    ["an unknown column", [{ name: "bad-1", price: 1, colour: "red" }], "PGRST204"],
    [
      "an unknown column in the second row of an array",
      [
        { name: "bad-2", price: 1 },
        { name: "bad-2", price: 1, colour: "red" },
      ],
      "PGRST204",
    ],
    ["text in a numeric column", [{ name: "bad-3", price: "abc" }], null],
    ["text in a boolean column", [{ name: "bad-4", price: 1, track_stock: "maybe" }], null],
  ];
  for (const [title, rows, code] of badWrites) {
    test(`insert with ${title} is refused with 400 and writes nothing`, async () => {
      const payload = rows.map((row) => ({ user_id: userId, ...row }));
      const { error, status } = await client
        .from("products")
        .insert(payload.length === 1 ? payload[0] : payload);
      assert.equal(status, 400);
      assert.equal(typeof error?.message, "string");
      if (code) assert.equal(error.code, code);
      assert.equal(await count(rows[0].name), 0);
    });
  }

  test("update with an unknown column is refused with PGRST204 and changes nothing", async () => {
    const { data: row } = await client
      .from("products")
      .insert({ user_id: userId, name: "keep", price: 3 })
      .select()
      .single();
    const { error, status } = await client
      .from("products")
      .update({ price: 4, colour: "red" })
      .eq("id", row.id);
    assert.equal(status, 400);
    assert.equal(error?.code, "PGRST204");
    const { data } = await client.from("products").select("price").eq("id", row.id).single();
    assert.equal(data.price, 3);
  });

  // A single-object write that touches several rows is refused as a whole.
  const singleWrites = [
    [
      "insert of two rows",
      (t, name) =>
        t.insert([
          { user_id: userId, name, price: 1 },
          { user_id: userId, name, price: 1 },
        ]),
      0,
    ],
    ["update of two rows", (t, name) => t.update({ price: 9 }).eq("name", name), 2],
    ["delete of two rows", (t, name) => t.delete().eq("name", name), 2],
  ];
  for (const [title, write, existing] of singleWrites) {
    test(`single-object ${title} gives PGRST116 and leaves the table as it was`, async () => {
      const name = `single-${title}`;
      for (let i = 0; i < existing; i += 1) {
        await client.from("products").insert({ user_id: userId, name, price: 1 });
      }
      const { error, status } = await write(client.from("products"), name).select().single();
      assert.equal(status, 406);
      assert.equal(error?.code, "PGRST116");
      const { data } = await client.from("products").select("price").eq("name", name);
      assert.deepEqual(
        data,
        Array.from({ length: existing }, () => ({ price: 1 })),
      );
    });
  }

  const unknownTableCases = [
    ["select", (t) => t.select("*")],
    ["insert", (t) => t.insert({ name: "x" })],
    ["update", (t) => t.update({ name: "x" }).eq("id", "x")],
    ["delete", (t) => t.delete().eq("id", "x")],
  ];
  for (const [title, call] of unknownTableCases) {
    test(`${title} on an unknown table gives 42P01`, async () => {
      const { data, error } = await call(client.from("no_such_table"));
      assert.equal(data, null);
      assert.equal(error?.code, "42P01");
    });
  }

  const unknownColumnReads = [
    ["in the column list", (t) => t.select("name, colour")],
    ["in a filter", (t) => t.select("name").eq("colour", "red")],
    ["in the order", (t) => t.select("name").order("colour")],
    ["that smuggles SQL into the column list", (t) => t.select("name,(select 1)")],
    ["that smuggles SQL into the order", (t) => t.select("name").order("name;drop table products")],
  ];
  for (const [title, call] of unknownColumnReads) {
    test(`a read with an unknown column ${title} gives 400`, async () => {
      const { data, error, status } = await call(client.from("products"));
      assert.equal(status, 400);
      assert.equal(data, null);
      assert.equal(typeof error?.message, "string");
    });
  }

  test("the table is intact after the hostile requests", async () => {
    const { error } = await client.from("products").select("id").limit(1);
    assert.equal(error, null);
  });

  const malformedBodies = [
    ["POST", "/rest/v1/clients", '{"name":'],
    ["POST", "/rest/v1/clients", '"just text"'],
    ["PATCH", "/rest/v1/clients?id=eq.x", "not json"],
    ["POST", "/rest/v1/rpc/next_document_number", '{"doc_type":'],
    ["POST", "/auth/v1/token?grant_type=password", '{"email":'],
    ["PUT", "/auth/v1/user", "[1,2"],
  ];
  for (const [method, path, body] of malformedBodies) {
    test(`malformed body on ${method} ${path.split("?")[0]} gives a JSON error with 400`, async () => {
      const session = (await client.auth.getSession()).data.session;
      const res = await server.raw({
        method,
        path,
        headers: {
          ...authHeaders(server, session.access_token),
          "content-type": "application/json",
        },
        body,
      });
      assert.equal(res.status, 400, res.body.toString());
      assert.match(res.headers["content-type"], /json/);
      const error = res.json();
      assert.equal(typeof (error.message ?? error.msg ?? error.error_description), "string");
    });
  }
});

describe("the root describes the tables", () => {
  test("each served table with its columns' PostgreSQL types and its foreign keys", async () => {
    const res = await server.raw({ path: "/rest/v1/", headers: { apikey: server.anonKey } });
    assert.equal(res.status, 200, res.body.toString());
    const { definitions } = res.json();
    const documents = definitions.documents.properties;
    assert.deepEqual(
      ["id", "date", "total", "created_at", "client_id"].map((name) => documents[name].format),
      ["uuid", "date", "numeric", "timestamp with time zone", "uuid"],
    );
    assert.equal(definitions.products.properties.track_stock.type, "boolean");
    assert.match(
      definitions.document_items.properties.document_id.description,
      /<fk table='documents' column='id'\/>/,
    );
    for (const hidden of ["auth_users", "auth_sessions", "document_counters", "storage_objects"]) {
      assert.equal(definitions[hidden], undefined, hidden);
    }
  });

  test("it is answered only with the API key", async () => {
    const res = await server.raw({ path: "/rest/v1/" });
    assert.equal(res.status, 401);
    assert.equal(res.json().code, "no_api_key");
  });
});

describe("cross-origin access", () => {
  const preflights = [
    [
      "/rest/v1/documents?select=*",
      "PATCH",
      "authorization,apikey,content-type,prefer,accept-profile,content-profile,x-client-info",
    ],
    [
      "/auth/v1/token?grant_type=password",
      "POST",
      "authorization,apikey,content-type,x-client-info,x-supabase-api-version",
    ],
    [
      "/storage/v1/object/business-logos/u/logo.png",
      "POST",
      "authorization,apikey,content-type,cache-control,x-upsert,x-client-info",
    ],
  ];
  for (const [path, method, requested] of preflights) {
    test(`preflight for ${method} ${path.split("?")[0]} allows the server's own page and the client's headers`, async () => {
      const res = await server.raw({
        method: "OPTIONS",
        path,
        headers: {
          origin: server.url,
          "access-control-request-method": method,
          "access-control-request-headers": requested,
        },
      });
      assert.ok(res.status >= 200 && res.status < 300, `status ${res.status}`);
      assert.equal(res.headers["access-control-allow-origin"], server.url);
      const methods = (res.headers["access-control-allow-methods"] ?? "").toUpperCase();
      assert.ok(methods === "*" || methods.includes(method), `allow-methods ${methods}`);
      const allowed = new Set(
        (res.headers["access-control-allow-headers"] ?? "").toLowerCase().split(/\s*,\s*/),
      );
      for (const header of requested.split(",")) {
        // A "*" wildcard never covers Authorization in browsers.
        assert.ok(
          allowed.has(header) || (allowed.has("*") && header !== "authorization"),
          `header ${header}`,
        );
      }
    });
  }

  test("an ordinary response carries the allow-origin header for the server's own page", async () => {
    const res = await server.raw({
      path: "/rest/v1/clients?select=id",
      headers: { ...authHeaders(server), origin: server.url },
    });
    assert.equal(res.headers["access-control-allow-origin"], server.url);
  });
});
