import type { CustomerStatement } from "../../documents/model/customerStatement";
import { ENTRY_LABELS } from "../../pdf/statementPdf";

const quoted = (field: string) => `"${field.replaceAll('"', '""')}"`;
const amount = (value: number) => value.toFixed(2);

/** The statement as CSV: the running account, then the ageing of its closing balance. */
export function statementCsv(statement: CustomerStatement): string {
  const rows: string[][] = [
    ["Date", "Details", "Debit", "Credit", "Balance"],
    [statement.from, "Opening balance", "", "", amount(statement.opening)],
    ...statement.entries.map((entry) => [
      entry.date,
      `${ENTRY_LABELS[entry.kind]} ${entry.reference}`.trim(),
      entry.debit ? amount(entry.debit) : "",
      entry.credit ? amount(entry.credit) : "",
      amount(entry.balance),
    ]),
    [statement.to, "Closing balance", "", "", amount(statement.closing)],
    [],
    ["Current", "1-30 days", "31-60 days", "Over 60 days"],
    [
      amount(statement.ageing.current),
      amount(statement.ageing.days1to30),
      amount(statement.ageing.days31to60),
      amount(statement.ageing.over60),
    ],
  ];
  return rows.map((row) => row.map(quoted).join(",")).join("\n");
}
