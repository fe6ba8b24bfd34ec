import { expect, it } from "vitest";
import { csvFileName, documentsCsv } from "./documentsCsv";

it("quotes every field, doubles inner quotes, names each total's currency, ends without a line feed", () => {
  const csv = documentsCsv(
    [
      {
        id: "1",
        type: "Quote",
        document_number: "QUO-0001",
        client_name: 'The "Best" Shop',
        date: "2025-03-05",
        due_date: null,
        status: "draft",
        payment_status: null,
        total: 11.5115,
        currency_code: "ZWG",
      },
      { id: "2", type: "Quote", client_name: "Acme, Ltd" },
    ],
    "USD",
  );
  expect(csv).toBe(
    [
      '"Number","Type","Client","Date","Due Date","Status","Payment Status","Total","Currency"',
      '"QUO-0001","Quote","The ""Best"" Shop","2025-03-05","","draft","","11.5115","ZWG"',
      '"","Quote","Acme, Ltd","","","","","0","USD"',
    ].join("\n"),
  );
});

it("names the file after the type and today's UTC date", () => {
  expect(csvFileName("Delivery Note", new Date("2025-03-05T23:30:00-02:00"))).toBe(
    "delivery-note-2025-03-06.csv",
  );
});
