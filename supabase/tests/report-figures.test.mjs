import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId } from "./database.mjs";
import { comparable, reportCases, reportRows } from "./report-cases.mjs";

let db;
before(async () => {
  db = await Database.create();
});
after(() => db?.close());

// Rows inserted as `user` writes them, column by column from their JSON.
async function insert(user, table, rows) {
  if (rows.length === 0) return;
  const columns = Object.keys(rows[0]).join(", ");
  await db
    .as(user)
    .rows(
      `insert into public.${table} (${columns}) select ${columns} ` +
        `from json_populate_recordset(null::public.${table}, $1)`,
      [JSON.stringify(rows)],
    );
}

const figures = async (user, period) =>
  (
    await db
      .as(user)
      .rows("select public.report_figures($1, $2, $3, $4) as figures", [
        period.p_start,
        period.p_end,
        period.p_today,
        period.p_currency,
      ])
  )[0].figures;

describe("report_figures", () => {
  for (const reportCase of reportCases) {
    test(`counts ${reportCase.name}`, async () => {
      const owner = newUserId();
      const { documents, payments } = reportRows(owner, reportCase);
      await insert(owner, "documents", documents);
      await insert(owner, "payments", payments);
      for (const { period, expected } of reportCase.reads) {
        const [answer, wanted] = comparable(await figures(owner, period), expected);
        assert.deepEqual(answer, wanted, `${period.p_start} to ${period.p_end}`);
      }
    });
  }

  test("counts only the caller's documents, and always has the business's own currency", async () => {
    const [first] = reportCases;
    const owner = newUserId();
    await insert(owner, "documents", reportRows(owner, first).documents);
    const answer = await figures(newUserId(), { ...first.reads[0].period, p_currency: "ZWG" });
    assert.deepEqual(
      answer.map(({ currency, figures: { invoiced, outstanding } }) => [
        currency,
        invoiced,
        outstanding,
      ]),
      [["ZWG", 0, 0]],
    );
  });

  test("refuses a period day that is not a date", async () => {
    await assert.rejects(
      figures(newUserId(), { ...reportCases[0].reads[0].period, p_start: "soon" }),
      { code: "22007" },
    );
  });
});
