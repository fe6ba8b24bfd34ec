import { describe, expect, it } from "vitest";
import { NO_FIGURES, type ReportFigures } from "../../data/reportFigures";
import { reportCsv } from "./reportCsv";
import { periodBounds } from "./reportPeriods";

// 10:00 local time on Wednesday 20 May 2026.
const NOW = new Date(2026, 4, 20, 10, 0);

describe("report periods", () => {
  it.each([
    ["this-month", "2026-05-01", "2026-06-01", "2026-05-31"],
    ["last-month", "2026-04-01", "2026-05-01", "2026-04-30"],
    ["this-quarter", "2026-04-01", "2026-07-01", "2026-06-30"],
    ["this-year", "2026-01-01", "2027-01-01", "2026-12-31"],
    ["all", "2000-01-01", "2126-01-01", "2125-12-31"],
  ] as const)("%s runs from %s up to %s", (id, start, end, last) => {
    expect(periodBounds(id, NOW)).toEqual({ start, end, last });
  });

  it("takes last month and the quarter across a year's start", () => {
    const january = new Date(2027, 0, 3);
    expect(periodBounds("last-month", january)).toMatchObject({
      start: "2026-12-01",
      end: "2027-01-01",
    });
    expect(periodBounds("this-quarter", new Date(2026, 11, 31))).toMatchObject({
      start: "2026-10-01",
      end: "2027-01-01",
    });
  });
});

describe("report CSV", () => {
  it("writes the exact rows with quoted cells, two-decimal amounts and no final line feed", () => {
    const figures = (own: Partial<ReportFigures>): ReportFigures => ({ ...NO_FIGURES, ...own });
    const csv = reportCsv(
      [
        {
          currency: "USD",
          figures: figures({
            invoiced: 1150,
            vat: 150,
            outstanding: 1150,
            ageing: { current: 0, days1to30: 1150, days31to60: 0, days60plus: 0 },
            topClients: [{ name: 'Mai "Tendai" Stores', total: 1150 }],
            invoiceCount: 1,
            quoteCount: 1,
          }),
        },
        {
          currency: "ZWG",
          figures: figures({
            invoiced: 80,
            outstanding: 80,
            ageing: { current: 0, days1to30: 80, days31to60: 0, days60plus: 0 },
            topClients: [{ name: "Unknown", total: 80 }],
            invoiceCount: 1,
          }),
        },
      ],
      "all",
      NOW,
    );
    expect(csv).toBe(
      [
        '"Corvane Report","All Time"',
        '"Period","01 Jan 2000 to 31 Dec 2125"',
        "",
        '"Metric","Currency","Value"',
        '"Invoiced Total","USD","1150.00"',
        '"Collected","USD","0.00"',
        '"VAT Collected","USD","150.00"',
        '"Outstanding (all time)","USD","1150.00"',
        '"Invoices issued","USD","1"',
        '"Quotes issued","USD","1"',
        '"Invoiced Total","ZWG","80.00"',
        '"Collected","ZWG","0.00"',
        '"VAT Collected","ZWG","0.00"',
        '"Outstanding (all time)","ZWG","80.00"',
        '"Invoices issued","ZWG","1"',
        '"Quotes issued","ZWG","0"',
        "",
        '"Aged Receivables","Currency","Amount"',
        '"Current","USD","0.00"',
        '"1-30 days","USD","1150.00"',
        '"31-60 days","USD","0.00"',
        '"60+ days","USD","0.00"',
        '"Current","ZWG","0.00"',
        '"1-30 days","ZWG","80.00"',
        '"31-60 days","ZWG","0.00"',
        '"60+ days","ZWG","0.00"',
        "",
        '"Top Clients","Currency","Invoiced"',
        '"Mai ""Tendai"" Stores","USD","1150.00"',
        '"Unknown","ZWG","80.00"',
      ].join("\n"),
    );
  });
});
