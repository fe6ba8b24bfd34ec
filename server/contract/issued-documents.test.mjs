import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { lines } from "../../supabase/tests/document-saves.mjs";
import {
  allowedChanges,
  issuedBackup,
  issuedInvoice,
  LOCKED,
  refusedChanges,
} from "../../supabase/tests/issued-writes.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function newOwner() {
  const { client, user, orgId } = await server.orgUser("Moyo Hardware");
  return { client, user, owner: { user_id: user.id, organisation_id: orgId } };
}

async function draft(client, owner, document = issuedInvoice) {
  const { data } = await client
    .rpc("save_document", { p_document: { ...owner, ...document }, p_items: lines("Paint") })
    .throwOnError();
  return data;
}

async function issue(client, id, prefix) {
  return (await client.rpc("issue_document", { p_id: id, p_number_prefix: prefix }).throwOnError())
    .data;
}

async function stored(client, id) {
  const { data } = await client
    .from("documents")
    .select("*, items:document_items(name, price)")
    .eq("id", id)
    .single()
    .throwOnError();
  return data;
}

describe("issuing", () => {
  test("a draft takes the next issued number on issue, so a deleted draft leaves no hole", async () => {
    const { client, owner } = await newOwner();
    const dropped = await draft(client, owner);
    const kept = await draft(client, owner);
    assert.deepEqual([dropped.document_number, kept.document_number], ["INV-0001", "INV-0002"]);
    assert.equal(kept.issued_at, null);
    await client.from("documents").delete().eq("id", dropped.id).throwOnError();

    const first = await issue(client, kept.id);
    assert.equal(first.document_number, "INV-0001");
    assert.equal(first.status, "issued");
    assert.ok(first.issued_at);
    const second = await issue(client, (await draft(client, owner)).id, "MH");
    assert.equal(second.document_number, "MH-0002");
    // Issuing twice changes nothing.
    assert.deepEqual(await issue(client, kept.id), first);
  });

  test("a receipt is issued as it is made, with the number it was given", async () => {
    const { client, owner } = await newOwner();
    const receipt = await draft(client, owner, { type: "Receipt", total: 20, status: "paid" });
    assert.equal(receipt.document_number, "REC-0001");
    assert.ok(receipt.issued_at);
    assert.equal(receipt.status, "paid");
  });

  test("only a document the caller may change is issued", async () => {
    const { client, owner } = await newOwner();
    const invoice = await draft(client, owner);
    const stranger = await server.orgUser("Elsewhere");
    const { error } = await stranger.client.rpc("issue_document", { p_id: invoice.id });
    assert.equal(error?.code, "P0002");
    assert.equal((await stored(client, invoice.id)).issued_at, null);
  });
});

describe("an issued invoice", () => {
  let client;
  let invoice;
  before(async () => {
    const owner = await newOwner();
    client = owner.client;
    invoice = await issue(client, (await draft(client, owner.owner)).id);
  });

  for (const [what, change] of refusedChanges) {
    test(`refuses a change of ${what}`, async () => {
      const { error } = await client.from("documents").update(change).eq("id", invoice.id);
      assert.equal(error?.code, "P0001");
      assert.match(error.message, LOCKED);
      const after = await stored(client, invoice.id);
      for (const column of Object.keys(change)) assert.equal(after[column], invoice[column]);
    });
  }

  for (const [what, change] of allowedChanges) {
    test(`takes a change of ${what}`, async () => {
      await client.from("documents").update(change).eq("id", invoice.id).throwOnError();
      const after = await stored(client, invoice.id);
      for (const [column, value] of Object.entries(change)) assert.equal(after[column], value);
    });
  }

  test("keeps its lines and itself", async () => {
    const items = client.from("document_items");
    const attempts = {
      "a line added": await items.insert({ document_id: invoice.id, name: "Extra", price: 1 }),
      "a line changed": await items.update({ price: 1 }).eq("document_id", invoice.id),
      "a line removed": await items.delete().eq("document_id", invoice.id),
      "the invoice deleted": await client.from("documents").delete().eq("id", invoice.id),
      "a save with new lines": await client.rpc("save_document", {
        p_document: { id: invoice.id },
        p_items: lines("Other"),
      }),
    };
    for (const [what, { error }] of Object.entries(attempts)) {
      assert.match(error?.message ?? `${what}: no error`, LOCKED, what);
    }
    const after = await stored(client, invoice.id);
    assert.deepEqual(after.items, [{ name: "Paint", price: 10 }]);
  });
});

describe("document history", () => {
  const history = async (client, id) =>
    (
      await client
        .from("document_events")
        .select("action, field, old_value, new_value, actor_id")
        .eq("document_id", id)
        .order("created_at")
        .throwOnError()
    ).data;

  test("records who made, changed and issued a document and its lines, and a deleted draft", async () => {
    const { client, user, owner } = await newOwner();
    const invoice = await draft(client, owner);
    await client.from("documents").update({ notes: "Deliver first" }).eq("id", invoice.id);
    await client
      .rpc("save_document", { p_document: { id: invoice.id }, p_items: lines("Primer") })
      .throwOnError();
    await issue(client, invoice.id);
    const payments = client.from("payments");
    await payments.insert({ document_id: invoice.id, amount: 25, method: "Cash" }).throwOnError();
    await payments.delete().eq("document_id", invoice.id).throwOnError();
    const scratch = await draft(client, owner);
    await client.from("documents").delete().eq("id", scratch.id).throwOnError();

    const events = await history(client, invoice.id);
    assert.ok(events.every((event) => event.actor_id === user.id));
    const told = events.map(({ action, field, old_value, new_value }) =>
      [action, field, old_value, new_value].filter((part) => part !== null).join(" "),
    );
    for (const expected of [
      "created INV-0001",
      "line added",
      "changed notes Deliver first",
      "line removed",
      "changed status draft issued",
      "issued INV-0001",
      "payment added",
      "changed amount_paid",
      "payment removed",
    ]) {
      assert.ok(
        told.some((line) => line.startsWith(expected)),
        `${expected} in ${told.join("; ")}`,
      );
    }
    const gone = await history(client, scratch.id);
    assert.deepEqual(
      gone.map((event) => event.action).filter((action) => action !== "line added"),
      ["created", "deleted"],
    );
  });

  test("is read by the document's organisation only, and changed by nobody", async () => {
    const { client, owner } = await newOwner();
    const invoice = await draft(client, owner);
    const before = await history(client, invoice.id);
    assert.ok(before.length > 0);

    const stranger = await server.orgUser("Elsewhere");
    assert.deepEqual(await history(stranger.client, invoice.id), []);

    const events = client.from("document_events");
    const insert = await events.insert({ ...owner, document_id: invoice.id, action: "issued" });
    assert.ok(insert.error, "an event written by a user");
    await events.update({ action: "forged" }).eq("document_id", invoice.id);
    await events.delete().eq("document_id", invoice.id);
    assert.deepEqual(await history(client, invoice.id), before);
  });
});

describe("credit notes", () => {
  test("credit an issued invoice, together at most its total, and are told in its history", async () => {
    const { client, owner } = await newOwner();
    const invoice = await issue(client, (await draft(client, owner)).id);
    const credit = (total, source = invoice.id) =>
      client.rpc("save_document", {
        p_document: { ...owner, type: "Credit Note", total, source_document_id: source },
        p_items: lines("Paint"),
      });

    const first = await credit(100);
    assert.equal(first.error, null);
    assert.equal(first.data.document_number, "CN-0001");
    assert.match((await credit(20)).error?.message ?? "no error", /at most what is left/);
    assert.equal((await credit(15)).error, null);
    const draftInvoice = await draft(client, owner);
    const ofDraft = await credit(1, draftInvoice.id);
    assert.match(ofDraft.error?.message ?? "no error", /must name the issued invoice/);
    const raised = await client.from("documents").update({ total: 101 }).eq("id", first.data.id);
    assert.match(raised.error?.message ?? "no error", /at most what is left/);

    const { data: events } = await client
      .from("document_events")
      .select("action, new_value")
      .eq("document_id", invoice.id)
      .eq("action", "credited")
      .order("created_at")
      .throwOnError();
    assert.deepEqual(
      events.map((event) => event.new_value),
      ["CN-0001", "CN-0002"],
    );
  });
});

test("a backup's issued documents are restored whole, issued and linked", async () => {
  const { client } = await newOwner();
  const { data, error } = await client.rpc("import_backup", { p_backup: issuedBackup });
  assert.equal(error, null);
  assert.deepEqual(data, { clients: 0, documents: 2, items: 2 });
  const { data: restored } = await client
    .from("documents")
    .select("*, items:document_items(name)")
    .order("document_number")
    .throwOnError();
  const [credit, invoice] = restored;
  assert.deepEqual(
    restored.map((d) => [d.document_number, Date.parse(d.issued_at), d.items.length]),
    [
      ["CN-0007", Date.parse("2026-11-05T10:00:00Z"), 1],
      ["INV-0042", Date.parse("2026-11-02T10:00:00Z"), 1],
    ],
  );
  assert.equal(credit.source_document_id, invoice.id);
  const { error: locked } = await client
    .from("documents")
    .update({ total: 1 })
    .eq("id", invoice.id);
  assert.match(locked?.message ?? "no error", LOCKED);
});
