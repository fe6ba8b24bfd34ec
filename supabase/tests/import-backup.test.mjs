import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { backupOf, backupWithHistory, historyOf, spoiledBackups } from "./backup-file.mjs";
import { Database, twoOrganisations } from "./database.mjs";

describe("import_backup", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const importAs = (user, file) =>
    db.as(user).rows("select public.import_backup($1) as counts", [JSON.stringify(file)]);

  async function stored(user) {
    const caller = db.as(user);
    return {
      settings: await caller.rows("select business_name from business_settings"),
      clients: await caller.rows("select * from clients order by name"),
      documents: await caller.rows("select * from documents order by type"),
      items: await caller.rows("select name, document_id from document_items order by sort_order"),
    };
  }

  test("writes a whole file as the caller, in their organisation, linking its own clients", async () => {
    const { carol, aliceOrg, bob } = people;
    const [{ counts }] = await importAs(carol, backupOf(bob));
    assert.deepEqual(counts, { clients: 2, documents: 2, items: 2 });
    const { settings, clients, documents, items } = await stored(carol);
    assert.deepEqual(settings, [{ business_name: "Moyo Hardware" }]);
    for (const row of [...clients, ...documents]) {
      assert.equal(row.user_id, carol);
      assert.equal(row.organisation_id, aliceOrg);
    }
    const [chipo, moyo] = clients;
    assert.notEqual(chipo.id, "client-b");
    const [invoice, quote] = documents;
    assert.equal(invoice.client_id, moyo.id);
    assert.equal(invoice.document_number, "INV-0007");
    assert.equal(quote.client_id, null);
    assert.equal(quote.client_name, "Farmer Dube");
    assert.equal(invoice.source_document_id, quote.id);
    assert.equal(quote.source_document_id, null);
    assert.deepEqual(items, [
      { name: "Tiles", document_id: invoice.id },
      { name: "Grout", document_id: invoice.id },
    ]);
  });

  for (const [what, message, spoil] of spoiledBackups) {
    test(`a file with ${what} writes nothing`, async () => {
      const { dave } = people;
      await db.admin.query("delete from business_settings where user_id = $1", [dave]);
      await db.as(dave).query("insert into business_settings (business_name) values ('Before')");
      const file = backupOf(people.bob);
      spoil(file);
      await assert.rejects(importAs(dave, file), { message });
      assert.deepEqual(await stored(dave), {
        settings: [{ business_name: "Before" }],
        clients: [],
        documents: [],
        items: [],
      });
    });
  }

  const historyOfDocument = (user, id) =>
    db
      .as(user)
      .rows("select * from document_events where document_id = $1 order by created_at, id", [id]);
  // What was recorded, in any order: events recorded at the same moment have no order of their own.
  const recorded = (events) => historyOf(events.filter((e) => e.action !== "restored")).sort();

  test("restores a document's history as recorded, owned as the document is, with one entry for the restore and none for the import's own writes", async () => {
    const { bob, bobOrg } = people;
    const file = backupWithHistory(people.alice);
    await importAs(bob, file);
    const [invoice, quote] = await db
      .as(bob)
      .rows(
        "select id from documents where document_number in ('INV-0042', 'Q-0003') " +
          "order by document_number",
      );
    const invoiceHistory = await historyOfDocument(bob, invoice.id);
    assert.deepEqual(recorded(invoiceHistory), historyOf(file.documents[0].events).sort());
    const last = invoiceHistory.at(-1);
    assert.deepEqual([last.action, last.new_value, last.actor_id], ["restored", "INV-0042", bob]);
    for (const event of invoiceHistory) {
      assert.deepEqual(
        [event.document_id, event.user_id, event.organisation_id],
        [invoice.id, bob, bobOrg],
      );
    }
    const quoteHistory = await historyOfDocument(bob, quote.id);
    assert.deepEqual(
      quoteHistory.map((event) => [event.action, event.new_value, event.actor_id]),
      [["restored", "Q-0003", bob]],
    );
  });

  test("restoring another organisation's export twice gives each new copy its history once and leaves the exporter's documents alone", async () => {
    const { alice, bob, bobOrg } = people;
    const [{ saved }] = await db
      .as(alice)
      .rows("select public.save_document($1, $2) as saved", [
        JSON.stringify({ type: "Invoice", total: 30, client_name: "Moyo" }),
        JSON.stringify([{ name: "Tiles", price: 30 }]),
      ]);
    await db.as(alice).query("select public.issue_document($1)", [saved.id]);
    await db
      .as(alice)
      .query("insert into payments (document_id, date, amount) values ($1, '2026-11-03', 10)", [
        saved.id,
      ]);
    const aliceHistory = await historyOfDocument(alice, saved.id);
    assert.ok(aliceHistory.length >= 4, "saving, issuing and paying are recorded");
    const [{ document }] = await db
      .as(alice)
      .rows(
        "select to_jsonb(d) || jsonb_build_object('items', (select jsonb_agg(i) from " +
          "document_items as i where i.document_id = d.id), 'payments', (select jsonb_agg(p) " +
          "from payments as p where p.document_id = d.id), 'events', (select jsonb_agg(e) " +
          "from document_events as e where e.document_id = d.id)) as document " +
          "from documents as d where d.id = $1",
        [saved.id],
      );
    const before = await db.as(bob).rows("select id from documents");
    for (let time = 0; time < 2; time += 1) await importAs(bob, { documents: [document] });

    assert.deepEqual(await historyOfDocument(alice, saved.id), aliceHistory);
    assert.deepEqual(await historyOfDocument(bob, saved.id), []);
    const copies = await db
      .as(bob)
      .rows("select id from documents where not (id = any ($1))", [before.map((d) => d.id)]);
    assert.equal(copies.length, 2);
    for (const copy of copies) {
      const history = await historyOfDocument(bob, copy.id);
      assert.deepEqual(recorded(history), recorded(aliceHistory));
      assert.deepEqual(
        history.map((event) => [event.action === "restored", event.user_id, event.organisation_id]),
        history.map((_, i) => [i === history.length - 1, bob, bobOrg]),
      );
    }
  });

  test("the anonymous key may not import", async () => {
    await assert.rejects(importAs(null, backupOf(people.bob)), { code: "42501" });
  });
});
