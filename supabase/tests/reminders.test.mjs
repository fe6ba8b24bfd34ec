import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, twoOrganisations } from "./database.mjs";
import { lines } from "./document-saves.mjs";
import { issuedInvoice } from "./issued-writes.mjs";
import { oversizedReminders, refusedReminders } from "./reminder-cases.mjs";

describe("payment reminders", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  const saved = async (document = issuedInvoice) =>
    (
      await db
        .as(people.alice)
        .rows("select public.save_document($1, $2) as saved", [
          JSON.stringify({ user_id: people.alice, organisation_id: people.aliceOrg, ...document }),
          JSON.stringify(lines("Paint")),
        ])
    )[0].saved;
  const remind = (user, id, stage = "after_7", channel = "whatsapp") =>
    db.as(user).rows("select public.record_reminder($1, $2, $3) as event", [id, stage, channel]);
  const reminders = async (user, id) =>
    db
      .as(user)
      .rows(
        "select field, new_value, actor_id from document_events " +
          "where document_id = $1 and action = 'reminder sent' order by created_at",
        [id],
      );
  const refusal = (promise) =>
    promise.then(
      () => assert.fail("the call was taken"),
      (error) => error,
    );

  test("a reminder sent is recorded in the invoice's history, seen by the organisation", async () => {
    const invoice = await saved();
    const [{ event }] = await remind(people.alice, invoice.id, "after_7", "whatsapp");
    assert.equal(event.action, "reminder sent");
    await remind(people.carol, invoice.id, "after_30", "email");
    assert.deepEqual(await reminders(people.carol, invoice.id), [
      { field: "after_7", new_value: "whatsapp", actor_id: people.alice },
      { field: "after_30", new_value: "email", actor_id: people.carol },
    ]);
  });

  test("another organisation's invoice, or a document that is not an invoice, is refused", async () => {
    const invoice = await saved();
    assert.equal((await refusal(remind(people.bob, invoice.id))).code, "P0002");
    const quote = await saved({ ...issuedInvoice, type: "Quote" });
    assert.equal((await refusal(remind(people.alice, quote.id))).code, "P0002");
    assert.deepEqual(await reminders(people.alice, invoice.id), []);
    assert.deepEqual(await reminders(people.alice, quote.id), []);
  });

  test("a bad stage or channel is refused and nothing is recorded", async () => {
    const invoice = await saved();
    for (const [what, call, code] of refusedReminders) {
      const error = await refusal(remind(people.alice, invoice.id, call.p_stage, call.p_channel));
      assert.equal(error.code, code, what);
    }
    assert.deepEqual(await reminders(people.alice, invoice.id), []);
  });

  test("the reminder texts are kept with the settings, within their bound", async () => {
    const texts = JSON.stringify({ after_1: { enabled: true, text: "Dear {client}" } });
    await db
      .as(people.bob)
      .query("insert into business_settings (user_id, payment_reminders) values ($1, $2)", [
        people.bob,
        texts,
      ]);
    const [row] = await db.as(people.bob).rows("select payment_reminders from business_settings");
    assert.equal(row.payment_reminders, texts);
    const error = await refusal(
      db
        .as(people.bob)
        .query("update business_settings set payment_reminders = $1", [oversizedReminders]),
    );
    assert.equal(error.code, "23514");
  });
});
