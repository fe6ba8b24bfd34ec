import { formatDocumentDate } from "../../documents/model/dates";
import { type PeriodId, periodBounds, periodLabel, type ReportFigures } from "./reportFigures";

const money = (value: number) => value.toFixed(2);
const cell = (value: string | number | null | undefined) =>
  `"${String(value ?? "").replace(/"/g, '""')}"`;

/** The report as CSV text: quoted cells, rows joined by line feeds, no final line feed. */
export function reportCsv(figures: ReportFigures, period: PeriodId, now = new Date()): string {
  const { start, last } = periodBounds(period, now);
  const rows: Array<Array<string | number>> = [
    ["Corvane Report", periodLabel(period)],
    ["Period", `${formatDocumentDate(start)} to ${formatDocumentDate(last)}`],
    [],
    ["Metric", "Value"],
    ["Invoiced Total", money(figures.invoiced)],
    ["Collected", money(figures.collected)],
    ["VAT Collected", money(figures.vat)],
    ["Outstanding (all time)", money(figures.outstanding)],
    ["Invoices issued", figures.invoiceCount],
    ["Quotes issued", figures.quoteCount],
    [],
    ["Aged Receivables", "Amount"],
    ["Current", money(figures.ageing.current)],
    ["1-30 days", money(figures.ageing.days1to30)],
    ["31-60 days", money(figures.ageing.days31to60)],
    ["60+ days", money(figures.ageing.days60plus)],
    [],
    ["Top Clients", "Invoiced"],
    ...figures.topClients.map((client) => [client.name, money(client.total)]),
  ];
  return rows.map((row) => row.map(cell).join(",")).join("\n");
}
