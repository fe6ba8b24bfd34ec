import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { backupOf, spoiledBackups } from "./backup-file.mjs";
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

  test("the anonymous key may not import", async () => {
    await assert.rejects(importAs(null, backupOf(people.bob)), { code: "42501" });
  });
});
