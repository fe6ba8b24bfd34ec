import type { CurrencyFigures, ReportFigures } from "../../data/reportFigures";
import { formatDocumentDate } from "../../documents/model/dates";
import { type PeriodId, periodBounds, periodLabel } from "./reportPeriods";

const money = (value: number) => value.toFixed(2);
const cell = (value: string | number | null | undefined) =>
  `"${String(value ?? "").replace(/"/g, '""')}"`;

/**
 * The report as CSV text: quoted cells, rows joined by line feeds, no final line feed. Every
 * amount names its currency; the business's own comes first.
 */
export function reportCsv(
  byCurrency: readonly CurrencyFigures[],
  period: PeriodId,
  now = new Date(),
): string {
  const { start, last } = periodBounds(period, now);
  const each = (row: (figures: ReportFigures) => Array<Array<string | number>>) =>
    byCurrency.flatMap(({ currency, figures }) =>
      row(figures).map(([label, ...values]) => [label ?? "", currency, ...values]),
    );
  const rows: Array<Array<string | number>> = [
    ["Corvane Report", periodLabel(period)],
    ["Period", `${formatDocumentDate(start)} to ${formatDocumentDate(last)}`],
    [],
    ["Metric", "Currency", "Value"],
    ...each((figures) => [
      ["Invoiced Total", money(figures.invoiced)],
      ["Collected", money(figures.collected)],
      ["VAT Collected", money(figures.vat)],
      ["Outstanding (all time)", money(figures.outstanding)],
      ["Invoices issued", figures.invoiceCount],
      ["Quotes issued", figures.quoteCount],
    ]),
    [],
    ["Aged Receivables", "Currency", "Amount"],
    ...each((figures) => [
      ["Current", money(figures.ageing.current)],
      ["1-30 days", money(figures.ageing.days1to30)],
      ["31-60 days", money(figures.ageing.days31to60)],
      ["60+ days", money(figures.ageing.days60plus)],
    ]),
    [],
    ["Top Clients", "Currency", "Invoiced"],
    ...each((figures) => figures.topClients.map((client) => [client.name, money(client.total)])),
  ];
  return rows.map((row) => row.map(cell).join(",")).join("\n");
}
