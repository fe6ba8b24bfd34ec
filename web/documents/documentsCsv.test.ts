import { expect, it } from "vitest";
import { csvFileName, documentsCsv } from "./documentsCsv";

it("quotes every field, doubles inner quotes, ends without a line feed", () => {
  const csv = documentsCsv([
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
    },
    { id: "2", type: "Quote", client_name: "Acme, Ltd" },
  ]);
  expect(csv).toBe(
    [
      '"Number","Type","Client","Date","Due Date","Status","Payment Status","Total"',
      '"QUO-0001","Quote","The ""Best"" Shop","2025-03-05","","draft","","11.5115"',
      '"","Quote","Acme, Ltd","","","","","0"',
    ].join("\n"),
  );
});

it("names the file after the type and today's UTC date", () => {
  expect(csvFileName("Delivery Note", new Date("2025-03-05T23:30:00-02:00"))).toBe(
    "delivery-note-2025-03-06.csv",
  );
});
