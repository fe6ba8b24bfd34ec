// Documents of one owner and how both backends tally them: by type, status, month and currency,
// each with the newest creation time among them.
const at = (minutes) =>
  new Date(Date.parse("2026-05-20T12:00:00Z") - minutes * 60_000).toISOString();

export function tallyRows(owner) {
  const row = (type, status, date, currency_code, created_at) => ({
    user_id: owner,
    type,
    status,
    date,
    currency_code,
    created_at,
    total: 0,
  });
  return [
    row("Quote", "sent", "2026-05-20", "USD", at(1)),
    row("Quote", "draft", null, "ZWG", at(2)),
    row("Quote", "sent", "2026-05-02", "USD", at(3)),
    row("Receipt", "paid", "2026-04-01", null, at(4)),
  ];
}

export const expectedTallies = [
  {
    type: "Quote",
    status: "draft",
    month: null,
    currency_code: "ZWG",
    documents: 1,
    newest: at(2),
  },
  {
    type: "Quote",
    status: "sent",
    month: "2026-05",
    currency_code: "USD",
    documents: 2,
    newest: at(1),
  },
  {
    type: "Receipt",
    status: "paid",
    month: "2026-04",
    currency_code: null,
    documents: 1,
    newest: at(4),
  },
];

/** Tallies in one order, their times as ISO text, whichever format a backend writes. */
export function sortedTallies(tallies) {
  return tallies
    .map((tally) => ({ ...tally, newest: new Date(tally.newest).toISOString() }))
    .sort((a, b) => `${a.type}/${a.status}`.localeCompare(`${b.type}/${b.status}`));
}
