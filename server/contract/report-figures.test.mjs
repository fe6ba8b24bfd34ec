import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { comparable, reportCases, reportRows } from "../../supabase/tests/report-cases.mjs";
import { startServer } from "./harness.mjs";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

describe("report_figures", () => {
  for (const reportCase of reportCases) {
    test(`counts ${reportCase.name}`, async () => {
      const owner = await server.anonymousUser();
      const { documents, payments } = reportRows(owner.user.id, reportCase);
      await owner.client.from("documents").insert(documents).throwOnError();
      if (payments.length > 0) await owner.client.from("payments").insert(payments).throwOnError();
      for (const { period, expected } of reportCase.reads) {
        const { data } = await owner.client.rpc("report_figures", period).throwOnError();
        const [answer, wanted] = comparable(data, expected);
        assert.deepEqual(answer, wanted, `${period.p_start} to ${period.p_end}`);
      }
    });
  }

  test("counts only the caller's documents, and always has the business's own currency", async () => {
    const [first] = reportCases;
    const owner = await server.anonymousUser();
    const { documents } = reportRows(owner.user.id, first);
    await owner.client.from("documents").insert(documents).throwOnError();
    const stranger = await server.anonymousUser();
    const { data } = await stranger.client
      .rpc("report_figures", { ...first.reads[0].period, p_currency: "ZWG" })
      .throwOnError();
    assert.deepEqual(
      data.map(({ currency, figures }) => [currency, figures.invoiced, figures.outstanding]),
      [["ZWG", 0, 0]],
    );
  });

  test("refuses a period day that is not a date", async () => {
    const { client } = await server.anonymousUser();
    const { error } = await client.rpc("report_figures", {
      ...reportCases[0].reads[0].period,
      p_start: "soon",
    });
    assert.equal(error?.code, "22007");
  });
});
