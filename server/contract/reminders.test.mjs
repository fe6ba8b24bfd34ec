import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { lines } from "../../supabase/tests/document-saves.mjs";
import { issuedInvoice } from "../../supabase/tests/issued-writes.mjs";
import { oversizedReminders, refusedReminders } from "../../supabase/tests/reminder-cases.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function invoiceOf(name, document = issuedInvoice) {
  const { client, user, orgId } = await server.orgUser(name);
  const { data } = await client
    .rpc("save_document", {
      p_document: { user_id: user.id, organisation_id: orgId, ...document },
      p_items: lines("Paint"),
    })
    .throwOnError();
  return { client, user, invoice: data };
}

const remind = (client, id, stage = "after_7", channel = "whatsapp") =>
  client.rpc("record_reminder", { p_document_id: id, p_stage: stage, p_channel: channel });

describe("payment reminders", () => {
  test("a reminder sent is recorded in the invoice's history with its stage and channel", async () => {
    const { client, user, invoice } = await invoiceOf("Moyo Hardware");
    const { data: event } = await remind(client, invoice.id, "after_7", "whatsapp").throwOnError();
    assert.equal(event.action, "reminder sent");
    await remind(client, invoice.id, "after_30", "email").throwOnError();

    const { data: history } = await client
      .from("document_events")
      .select("action, field, new_value, actor_id")
      .eq("document_id", invoice.id)
      .eq("action", "reminder sent")
      .order("created_at")
      .throwOnError();
    assert.deepEqual(history, [
      { action: "reminder sent", field: "after_7", new_value: "whatsapp", actor_id: user.id },
      { action: "reminder sent", field: "after_30", new_value: "email", actor_id: user.id },
    ]);
  });

  test("another organisation's invoice, or a document that is not an invoice, is refused", async () => {
    const { invoice } = await invoiceOf("Moyo Hardware");
    const stranger = await server.orgUser("Elsewhere");
    const { error } = await remind(stranger.client, invoice.id);
    assert.equal(error?.code, "P0002");

    const { client, invoice: quote } = await invoiceOf("Chipo Farms", {
      ...issuedInvoice,
      type: "Quote",
    });
    assert.equal((await remind(client, quote.id)).error?.code, "P0002");
    const { data: history } = await client
      .from("document_events")
      .select("id")
      .eq("action", "reminder sent")
      .throwOnError();
    assert.deepEqual(history, []);
  });

  test("a bad stage or channel is refused and nothing is recorded", async () => {
    const { client, invoice } = await invoiceOf("Moyo Hardware");
    for (const [what, call, code] of refusedReminders) {
      const { error } = await client.rpc("record_reminder", {
        p_document_id: invoice.id,
        ...call,
      });
      assert.equal(error?.code, code, what);
    }
    const { data: history } = await client
      .from("document_events")
      .select("id")
      .eq("document_id", invoice.id)
      .eq("action", "reminder sent")
      .throwOnError();
    assert.deepEqual(history, []);
  });

  test("the reminder texts are kept with the settings, within their bound", async () => {
    const { client, user } = await server.orgUser("Moyo Hardware");
    const texts = JSON.stringify({ after_1: { enabled: true, text: "Dear {client}" } });
    await client
      .from("business_settings")
      .insert({ user_id: user.id, payment_reminders: texts })
      .throwOnError();
    const { data } = await client
      .from("business_settings")
      .select("payment_reminders")
      .single()
      .throwOnError();
    assert.equal(data.payment_reminders, texts);
    const { error } = await client
      .from("business_settings")
      .update({ payment_reminders: oversizedReminders })
      .eq("user_id", user.id);
    assert.equal(error?.code, "23514");
  });
});
