import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  dueDateOf,
  limitedRuns,
  monthly,
  template,
  templateLines,
  threeMonths,
} from "../../supabase/tests/recurring-runs.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

// A signed-in user with a template invoice, issued when asked, and a schedule that copies it.
async function scheduled(changes = {}, { issued = false } = {}) {
  const owner = await server.orgUser("Moyo Services");
  const { data: saved } = await owner.client
    .rpc("save_document", {
      p_document: { ...template, organisation_id: owner.orgId },
      p_items: templateLines,
    })
    .throwOnError();
  const invoice = issued
    ? (
        await owner.client
          .rpc("issue_document", { p_id: saved.id, p_number_prefix: "MS" })
          .throwOnError()
      ).data
    : saved;
  const { data: schedule } = await owner.client
    .from("recurring_schedules")
    .insert({
      ...monthly,
      organisation_id: owner.orgId,
      template_document_id: invoice.id,
      ...changes,
    })
    .select()
    .single()
    .throwOnError();
  return { ...owner, invoice, schedule };
}

const make = (client, schedule, run = threeMonths) =>
  client.rpc("make_recurring_invoices", {
    p_runs: [{ schedule_id: schedule.id, ...run }],
    p_number_prefix: "MS",
  });

async function madeInvoices(client, template) {
  const { data } = await client
    .from("documents")
    .select("*, items:document_items(name, price, sort_order)")
    .neq("id", template.id)
    .order("date")
    .throwOnError();
  return data;
}

describe("make_recurring_invoices", () => {
  test("two overlapping starts and a restart make each due date once, each with its own date, number and due date", async () => {
    const { client, invoice, schedule } = await scheduled();
    const second = server.client();
    const { data: session } = await client.auth.getSession();
    await second.auth.setSession(session.session);

    const answers = await Promise.all([make(client, schedule), make(second, schedule)]);
    for (const { error } of answers) assert.equal(error, null);
    assert.deepEqual(
      answers.flatMap(({ data }) => data.map((made) => made.date)).sort(),
      threeMonths.dates,
    );
    const { data: again, error } = await make(client, schedule);
    assert.equal(error, null);
    assert.deepEqual(again, []);

    const made = await madeInvoices(client, invoice);
    assert.deepEqual(
      made.map((row) => [row.date, row.due_date, row.status, row.client_name, row.total]),
      threeMonths.dates.map((date) => [date, dueDateOf(date), "draft", "Chipo Moyo", 30]),
    );
    assert.deepEqual(
      made.map((row) => row.document_number),
      ["MS-0002", "MS-0003", "MS-0004"],
    );
    for (const row of made) {
      assert.deepEqual(
        row.items.sort((a, b) => a.sort_order - b.sort_order).map((item) => item.name),
        ["Service", "Support"],
      );
    }
    const { data: after } = await client
      .from("recurring_schedules")
      .select("next_date, last_made, made_count")
      .eq("id", schedule.id)
      .single();
    assert.deepEqual(after, { next_date: "2026-04-15", last_made: "2026-03-15", made_count: 3 });
  });

  test("a schedule made as issued issues each invoice it makes, numbered in step with the drafts and recorded in its history", async () => {
    const { client, invoice, schedule } = await scheduled({ make_as: "issued" }, { issued: true });
    const { error } = await make(client, schedule);
    assert.equal(error, null);
    const made = await madeInvoices(client, invoice);
    assert.deepEqual(
      made.map((row) => [row.date, row.status, row.document_number, Boolean(row.issued_at)]),
      [
        ["2026-01-15", "issued", "MS-0002", true],
        ["2026-02-15", "issued", "MS-0003", true],
        ["2026-03-15", "issued", "MS-0004", true],
      ],
    );
    const { data: events } = await client
      .from("document_events")
      .select("document_id, new_value")
      .eq("action", "issued")
      .neq("document_id", invoice.id)
      .order("new_value")
      .throwOnError();
    assert.deepEqual(
      events,
      made.map((row) => ({ document_id: row.id, new_value: row.document_number })),
    );
    const { error: refused } = await client
      .from("documents")
      .update({ total: 1 })
      .eq("id", made[0].id);
    assert.equal(refused?.code, "P0001");
  });

  for (const [name, changes, dates, nextDate] of limitedRuns) {
    test(`${name} makes ${dates.length} of the dates`, async () => {
      const { client, invoice, schedule } = await scheduled(changes);
      const { data, error } = await make(client, schedule);
      assert.equal(error, null);
      assert.deepEqual(
        data.map((made) => made.date),
        dates,
      );
      assert.deepEqual(
        (await madeInvoices(client, invoice)).map((row) => row.date),
        dates,
      );
      const { data: after } = await client
        .from("recurring_schedules")
        .select("next_date")
        .eq("id", schedule.id)
        .single();
      assert.equal(after.next_date, nextDate);
    });
  }

  test("a schedule the caller may not see makes nothing", async () => {
    const { client, invoice, schedule } = await scheduled();
    const stranger = await server.anonymousUser();
    const { data, error } = await make(stranger.client, schedule);
    assert.equal(error, null);
    assert.deepEqual(data, []);
    assert.deepEqual(await madeInvoices(client, invoice), []);
  });

  test("refuses runs that are not dates, and more than a thousand dates at once", async () => {
    const { client, invoice, schedule } = await scheduled();
    const refused = [
      [{ dates: ["2026-02-30"], next_date: null }, "22023"],
      [{ dates: ["soon"], next_date: null }, "22023"],
      [{ dates: "2026-01-15", next_date: null }, "22023"],
      [{ dates: Array(1001).fill("2026-01-15"), next_date: null }, "54000"],
    ];
    for (const [run, code] of refused) {
      const { error } = await make(client, schedule, run);
      assert.equal(error?.code, code, JSON.stringify(run).slice(0, 60));
    }
    assert.deepEqual(await madeInvoices(client, invoice), []);
  });
});
