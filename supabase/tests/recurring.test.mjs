import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, twoOrganisations } from "./database.mjs";
import {
  dueDateOf,
  limitedRuns,
  monthly,
  template,
  templateLines,
  threeMonths,
} from "./recurring-runs.mjs";

const iso = (date) => (date ? date.toISOString().slice(0, 10) : date);

describe("make_recurring_invoices", () => {
  let db;
  let people;
  before(async () => {
    db = await Database.create();
    people = await twoOrganisations(db);
  });
  after(() => db.close());

  // Carol's template invoice in Alice's organisation, and a schedule that copies it.
  async function scheduled(changes = {}) {
    const [invoice] = await db
      .as(people.carol)
      .rows("select public.save_document($1, $2) as saved", [
        { ...template, organisation_id: people.aliceOrg },
        JSON.stringify(templateLines),
      ]);
    const row = {
      ...monthly,
      organisation_id: people.aliceOrg,
      template_document_id: invoice.saved.id,
      ...changes,
    };
    const columns = Object.keys(row).join(", ");
    const [schedule] = await db
      .as(people.carol)
      .rows(
        `insert into recurring_schedules (${columns}) select ${columns} from ` +
          "jsonb_populate_record(null::recurring_schedules, $1) returning *",
        [row],
      );
    return { template: invoice.saved, schedule };
  }

  const makeSql = "select public.make_recurring_invoices($1, 'AL') as made";
  const runsOf = (schedule, run = threeMonths) => [
    JSON.stringify([{ schedule_id: schedule.id, ...run }]),
  ];

  const madeFrom = (templateId) =>
    db.admin.query(
      "select d.date, d.due_date, d.status, d.document_number, d.organisation_id, d.user_id, " +
        "(select array_agg(i.name order by i.sort_order) from document_items as i " +
        "where i.document_id = d.id) as items " +
        "from documents as d where d.type = 'Invoice' and d.id <> $1 and d.subject = $2 " +
        "and d.client_name = $3 and d.created_at >= (select created_at from documents where id = $1) " +
        "order by d.date",
      [templateId, template.subject, template.client_name],
    );

  test("overlapping starts by two members and a restart make each due date once", async () => {
    const { template: invoice, schedule } = await scheduled();
    // Both transactions stay open until both have answered: a check without the schedule's lock
    // would let each make all three.
    const [alice, carol] = await Promise.all([
      db.concurrently(2, people.alice, makeSql, runsOf(schedule)),
      db.concurrently(2, people.carol, makeSql, runsOf(schedule)),
    ]);
    const dates = [...alice, ...carol].flatMap((result) =>
      result.rows[0].made.map((made) => made.date),
    );
    assert.deepEqual(dates.sort(), threeMonths.dates);
    const [restart] = await db.as(people.alice).rows(makeSql, runsOf(schedule));
    assert.deepEqual(restart.made, []);

    const { rows } = await madeFrom(invoice.id);
    assert.deepEqual(
      rows.map((row) => [iso(row.date), iso(row.due_date), row.status, row.items]),
      threeMonths.dates.map((date) => [date, dueDateOf(date), "draft", ["Service", "Support"]]),
    );
    assert.deepEqual(new Set(rows.map((row) => row.organisation_id)), new Set([people.aliceOrg]));
    assert.equal(new Set(rows.map((row) => row.document_number)).size, 3);
    const [stored] = (
      await db.admin.query(
        "select next_date, last_made, made_count from recurring_schedules where id = $1",
        [schedule.id],
      )
    ).rows;
    assert.deepEqual(
      [iso(stored.next_date), iso(stored.last_made), stored.made_count],
      ["2026-04-15", "2026-03-15", 3],
    );
  });

  test("a schedule made as issued issues each invoice it makes and records it in the history", async () => {
    const { template: invoice, schedule } = await scheduled({ make_as: "issued" });
    const [issuedTemplate] = await db
      .as(people.carol)
      .rows("select public.issue_document($1, 'AL') as issued", [invoice.id]);
    await db.as(people.alice).rows(makeSql, runsOf(schedule));
    const { rows } = await db.admin.query(
      "select d.id, d.date, d.status, d.document_number, d.issued_at is not null as issued, " +
        "(select array_agg(e.actor_id) from document_events as e " +
        "where e.document_id = d.id and e.action = 'issued' and e.new_value = d.document_number) " +
        "as issued_by from documents as d where d.type = 'Invoice' and d.id <> $1 " +
        "and d.subject = $2 and d.created_at >= (select created_at from documents where id = $1) " +
        "order by d.date",
      [invoice.id, template.subject],
    );
    // The template took the first issued number; the made invoices follow it.
    assert.equal(issuedTemplate.issued.document_number, "AL-0001");
    assert.deepEqual(
      rows.map((row) => [
        iso(row.date),
        row.status,
        row.document_number,
        row.issued,
        row.issued_by,
      ]),
      threeMonths.dates.map((date, i) => [date, "issued", `AL-000${i + 2}`, true, [people.alice]]),
    );
    await assert.rejects(
      db.as(people.alice).query("update documents set total = 1 where id = $1", [rows[0].id]),
      { code: "P0001" },
    );
  });

  for (const [name, changes, dates, nextDate] of limitedRuns) {
    test(`${name} makes ${dates.length} of the dates`, async () => {
      const { template: invoice, schedule } = await scheduled(changes);
      const [answer] = await db.as(people.carol).rows(makeSql, runsOf(schedule));
      assert.deepEqual(
        answer.made.map((made) => made.date),
        dates,
      );
      assert.deepEqual(
        (await madeFrom(invoice.id)).rows.map((row) => iso(row.date)),
        dates,
      );
      const [stored] = (
        await db.admin.query("select next_date from recurring_schedules where id = $1", [
          schedule.id,
        ])
      ).rows;
      assert.equal(iso(stored.next_date), nextDate);
    });
  }

  test("a schedule of another organisation, or of a suspended member's, makes nothing", async () => {
    const { template: invoice, schedule } = await scheduled();
    for (const who of ["bob", "dave"]) {
      const [answer] = await db.as(people[who]).rows(makeSql, runsOf(schedule));
      assert.deepEqual(answer.made, [], who);
    }
    await assert.rejects(db.as(null).query(makeSql, runsOf(schedule)), { code: "42501" });
    assert.deepEqual((await madeFrom(invoice.id)).rows, []);
  });

  test("refuses more than a thousand dates at once, and callers cannot reach the record of runs", async () => {
    const { schedule } = await scheduled();
    const many = { dates: Array(1001).fill("2026-01-15"), next_date: null };
    await assert.rejects(db.as(people.carol).query(makeSql, runsOf(schedule, many)), {
      code: "54000",
    });
    await assert.rejects(db.as(people.carol).query("select * from private.recurring_runs"), {
      code: "42501",
    });
  });
});
