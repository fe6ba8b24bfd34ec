import { describe, expect, it } from "vitest";
import { dashboardStats } from "../../data/dashboardStats";
import type { DocumentRecord } from "../../documents/model/documentRecord";
import { reportFigures } from "../reports/reportFigures";

// 10:00 local time on Wednesday 20 May 2026.
const NOW = new Date(2026, 4, 20, 10, 0);
const invoice = (fields: DocumentRecord): DocumentRecord => ({
  type: "Invoice",
  date: "2026-05-02",
  ...fields,
});

describe("dashboard figures", () => {
  const documents = [
    invoice({ total: 100, amount_paid: 40, payment_status: "partial", due_date: "2026-06-01" }),
    invoice({ total: 70, amount_paid: 20, due_date: "2026-05-01" }),
    invoice({ total: 30 }),
    invoice({ total: 50, amount_paid: 50, payment_status: "paid", due_date: "2026-05-01" }),
    // A stored status says nothing about payment: this one is not yet due.
    invoice({ total: 10, status: "overdue", due_date: "2026-05-30" }),
    { type: "Receipt", date: "2026-05-03", total: 50, amount_paid: 50 },
    { type: "Quote", date: "2026-05-03", total: 500 },
  ];

  it("owes the balances of unpaid invoices, and counts those past due unpaid as overdue", () => {
    expect(dashboardStats(documents, 2, NOW)).toEqual({
      totalQuotes: 1,
      totalInvoices: 5,
      totalRevenue: 260,
      outstanding: 60 + 50 + 30 + 10,
      totalClients: 2,
      overdue: 1,
    });
  });

  it("agrees with the reports on what is outstanding", () => {
    const reports = reportFigures(documents, "all", NOW);
    expect(dashboardStats(documents, 0, NOW).outstanding).toBe(reports.outstanding);
    const { current, days1to30, days31to60, days60plus } = reports.ageing;
    expect(current + days1to30 + days31to60 + days60plus).toBe(reports.outstanding);
  });
});
