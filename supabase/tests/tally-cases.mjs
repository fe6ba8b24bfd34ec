// Documents of one owner and how both backends tally them: by type, status, month and currency,
// each with the newest creation time among them and the sum of their totals.
const at = (minutes) =>
  new Date(Date.parse("2026-05-20T12:00:00Z") - minutes * 60_000).toISOString();

export function tallyRows(owner) {
  const row = (type, status, date, currency_code, created_at, total) => ({
    user_id: owner,
    type,
    status,
    date,
    currency_code,
    created_at,
    total,
  });
  return [
    row("Quote", "sent", "2026-05-20", "USD", at(1), 100.1),
    row("Quote", "draft", null, "ZWG", at(2), 0),
    row("Quote", "sent", "2026-05-02", "USD", at(3), 0.2),
    row("Receipt", "paid", "2026-04-01", null, at(4), 57.5),
    row("Invoice", "sent", "2026-04-30", "USD", at(5), 1234.56),
    row("Credit Note", "sent", "2026-04-30", "USD", at(6), 34.56),
  ];
}

export const expectedTallies = [
  {
    type: "Credit Note",
    status: "sent",
    month: "2026-04",
    currency_code: "USD",
    documents: 1,
    newest: at(6),
    total: 34.56,
  },
  {
    type: "Invoice",
    status: "sent",
    month: "2026-04",
    currency_code: "USD",
    documents: 1,
    newest: at(5),
    total: 1234.56,
  },
  {
    type: "Quote",
    status: "draft",
    month: null,
    currency_code: "ZWG",
    documents: 1,
    newest: at(2),
    total: 0,
  },
  {
    type: "Quote",
    status: "sent",
    month: "2026-05",
    currency_code: "USD",
    documents: 2,
    newest: at(1),
    total: 100.3,
  },
  {
    type: "Receipt",
    status: "paid",
    month: "2026-04",
    currency_code: null,
    documents: 1,
    newest: at(4),
    total: 57.5,
  },
];

/**
 * Tallies in one order, their times as ISO text and their sums to the cent, whichever format a
 * backend writes.
 */
export function sortedTallies(tallies) {
  return tallies
    .map((tally) => ({
      ...tally,
      newest: new Date(tally.newest).toISOString(),
      total: Math.round(Number(tally.total) * 100) / 100,
    }))
    .sort((a, b) => `${a.type}/${a.status}`.localeCompare(`${b.type}/${b.status}`));
}
