import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId, twoOrganisations } from "./database.mjs";
import { lines } from "./document-saves.mjs";
import {
  allowedChanges,
  issuedBackup,
  issuedInvoice,
  LOCKED,
  refusedChanges,
} from "./issued-writes.mjs";
import { issuedBeforeMade, issuedOf, keptOf, oldBackups } from "./old-backups.mjs";

describe("issued documents", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const owner = () => ({ user_id: people.alice, organisation_id: people.aliceOrg });
  const one = async (user, sql, params) => (await db.as(user).rows(sql, params))[0];
  const draft = async (document = issuedInvoice) =>
    (
      await one(people.alice, "select public.save_document($1, $2) as saved", [
        JSON.stringify({ ...owner(), ...document }),
        JSON.stringify(lines("Paint")),
      ])
    ).saved;
  const issue = async (id, prefix = null, user = people.alice) =>
    (await one(user, "select public.issue_document($1, $2) as issued", [id, prefix])).issued;
  const stored = async (id) =>
    (await one(people.alice, "select to_jsonb(d) as row from documents as d where id = $1", [id]))
      .row;
  const refusal = (promise) =>
    promise.then(
      () => assert.fail("the write was taken"),
      (error) => error,
    );

  test("a draft takes the next issued number on issue, so a deleted draft leaves no hole", async () => {
    const dropped = await draft();
    const kept = await draft();
    assert.deepEqual([dropped.document_number, kept.document_number], ["INV-0001", "INV-0002"]);
    await db.as(people.alice).query("delete from documents where id = $1", [dropped.id]);

    const first = await issue(kept.id);
    assert.equal(first.document_number, "INV-0001");
    assert.equal(first.status, "issued");
    assert.ok(first.issued_at);
    assert.equal((await issue((await draft()).id, "MH")).document_number, "MH-0002");
    assert.deepEqual(await issue(kept.id), first);
    // Carol is of the same organisation; Bob is not, and may not issue it.
    const error = await refusal(issue((await draft()).id, null, people.bob));
    assert.equal(error.code, "P0002");
  });

  test("a receipt is issued as it is made, with the number it was given", async () => {
    const receipt = await draft({ type: "Receipt", total: 20, status: "paid" });
    assert.match(receipt.document_number, /^REC-\d{4}$/);
    assert.ok(receipt.issued_at);
  });

  describe("an issued invoice", () => {
    let invoice;
    before(async () => {
      invoice = await issue((await draft()).id);
    });
    const update = (change) => {
      const columns = Object.keys(change);
      const sets = columns.map((column, i) => `${column} = $${i + 2}`).join(", ");
      return db
        .as(people.carol)
        .query(`update documents set ${sets} where id = $1`, [
          invoice.id,
          ...Object.values(change),
        ]);
    };

    for (const [what, change] of refusedChanges) {
      test(`refuses a change of ${what}`, async () => {
        const error = await refusal(update(change));
        assert.equal(error.code, "P0001");
        assert.match(error.message, LOCKED);
      });
    }

    for (const [what, change] of allowedChanges) {
      test(`takes a change of ${what}`, async () => {
        await update(change);
        const after = await stored(invoice.id);
        for (const [column, value] of Object.entries(change)) assert.equal(after[column], value);
      });
    }

    test("keeps its lines and itself", async () => {
      const as = db.as(people.alice);
      const attempts = {
        "a line added": () =>
          as.query(
            "insert into document_items (document_id, name, price) values ($1, 'Extra', 1)",
            [invoice.id],
          ),
        "a line changed": () =>
          as.query("update document_items set price = 1 where document_id = $1", [invoice.id]),
        "a line removed": () =>
          as.query("delete from document_items where document_id = $1", [invoice.id]),
        "the invoice deleted": () => as.query("delete from documents where id = $1", [invoice.id]),
        "a save with new lines": () =>
          as.query("select public.save_document($1, $2)", [
            JSON.stringify({ id: invoice.id }),
            JSON.stringify(lines("Other")),
          ]),
      };
      for (const [what, attempt] of Object.entries(attempts)) {
        assert.match((await refusal(attempt())).message, LOCKED, what);
      }
      const items = await as.rows("select name from document_items where document_id = $1", [
        invoice.id,
      ]);
      assert.deepEqual(items, [{ name: "Paint" }]);
    });
  });

  for (const { file, counts, backup, issued } of oldBackups) {
    test(`an old backup (${file}) imports whole, its documents issued by the stored rule`, async () => {
      const { settings, clients, documents } = backup;
      const user = newUserId();
      const [answer] = await db
        .as(user)
        .rows("select public.import_backup($1) as counts", [
          JSON.stringify({ settings, clients, documents }),
        ]);
      assert.deepEqual(answer.counts, counts);
      const restored = await db
        .as(user)
        .rows(
          "select d.*, (select coalesce(jsonb_agg(i), '[]') from document_items as i " +
            "where i.document_id = d.id) as items from documents as d",
        );
      assert.deepEqual(keptOf(restored), keptOf(documents));
      assert.deepEqual(issuedOf(restored), issued);
      assert.deepEqual(issuedBeforeMade(restored), []);
    });
  }

  test("credit notes credit an issued invoice, together at most its total, and are told in its history", async () => {
    const invoice = await issue((await draft()).id);
    const credit = (total, source = invoice.id) =>
      draft({ type: "Credit Note", total, source_document_id: source });

    const first = await credit(100);
    assert.equal(first.document_number, "CN-0001");
    assert.match((await refusal(credit(20))).message, /at most what is left/);
    await credit(15);
    const ofDraft = credit(1, (await draft()).id);
    assert.match((await refusal(ofDraft)).message, /must name the issued invoice/);
    const raised = db
      .as(people.alice)
      .query("update documents set total = 101 where id = $1", [first.id]);
    assert.match((await refusal(raised)).message, /at most what is left/);
    const credited = await db
      .as(people.alice)
      .rows(
        "select new_value from document_events where document_id = $1 and action = 'credited' " +
          "order by created_at, id",
        [invoice.id],
      );
    assert.deepEqual(
      credited.map((event) => event.new_value),
      ["CN-0001", "CN-0002"],
    );
  });

  test("a backup's issued documents are restored whole, issued and linked", async () => {
    const [{ counts }] = await db
      .as(people.bob)
      .rows("select public.import_backup($1) as counts", [JSON.stringify(issuedBackup)]);
    assert.deepEqual(counts, { clients: 0, documents: 2, items: 2 });
    const restored = await db
      .as(people.bob)
      .rows(
        "select d.id, d.document_number, d.issued_at, d.source_document_id, " +
          "(select count(*)::int from document_items as i where i.document_id = d.id) as items " +
          "from documents as d where d.document_number in ('INV-0042', 'CN-0007') " +
          "order by d.document_number",
      );
    const [credit, invoice] = restored;
    assert.deepEqual(
      restored.map((d) => [d.document_number, d.issued_at.getTime(), d.items]),
      [
        ["CN-0007", Date.parse("2026-11-05T10:00:00Z"), 1],
        ["INV-0042", Date.parse("2026-11-02T10:00:00Z"), 1],
      ],
    );
    assert.equal(credit.source_document_id, invoice.id);
    const locked = db
      .as(people.bob)
      .query("update documents set total = 1 where id = $1", [invoice.id]);
    assert.match((await refusal(locked)).message, LOCKED);
    const line = db
      .as(people.bob)
      .query("insert into document_items (document_id, name) values ($1, 'Extra')", [invoice.id]);
    assert.match((await refusal(line)).message, LOCKED);
  });

  describe("document history", () => {
    const history = (user, id) =>
      db
        .as(user)
        .rows(
          "select action, field, old_value, new_value, actor_id from document_events " +
            "where document_id = $1 order by created_at, id",
          [id],
        );

    test("records who made, changed and issued a document and its lines, and a deleted draft", async () => {
      const invoice = await draft();
      await db
        .as(people.carol)
        .query("update documents set notes = 'Deliver first' where id = $1", [invoice.id]);
      await issue(invoice.id);
      const as = db.as(people.alice);
      await as.query("insert into payments (document_id, amount, method) values ($1, 25, 'Cash')", [
        invoice.id,
      ]);
      await as.query("delete from payments where document_id = $1", [invoice.id]);
      const scratch = await draft();
      await db.as(people.alice).query("delete from documents where id = $1", [scratch.id]);

      const events = await history(people.alice, invoice.id);
      const told = events.map(({ action, field, old_value, new_value, actor_id }) =>
        [actor_id === people.carol ? "carol" : "alice", action, field, old_value, new_value]
          .filter((part) => part !== null)
          .join(" "),
      );
      for (const expected of [
        "alice created INV-",
        "alice line added",
        "carol changed notes Deliver first",
        "alice changed status draft issued",
        "alice issued INV-",
        "alice payment added",
        "alice changed amount_paid",
        "alice payment removed",
      ]) {
        assert.ok(
          told.some((line) => line.startsWith(expected)),
          `${expected} in ${told.join("; ")}`,
        );
      }
      const gone = (await history(people.alice, scratch.id)).map((event) => event.action);
      assert.deepEqual(
        gone.filter((action) => action !== "line added"),
        ["created", "deleted"],
      );
    });

    test("is read by the document's organisation only, and changed by nobody", async () => {
      const invoice = await draft();
      const before = await history(people.alice, invoice.id);
      assert.ok(before.length > 0);
      assert.deepEqual(await history(people.bob, invoice.id), []);
      const as = db.as(people.alice);
      await refusal(
        as.query(
          "insert into document_events (document_id, user_id, action) values ($1, $2, 'issued')",
          [invoice.id, people.alice],
        ),
      );
      await as
        .query("update document_events set action = 'forged' where document_id = $1", [invoice.id])
        .catch(() => {});
      await as
        .query("delete from document_events where document_id = $1", [invoice.id])
        .catch(() => {});
      assert.deepEqual(await history(people.alice, invoice.id), before);
    });
  });
});
