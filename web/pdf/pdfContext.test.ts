import { describe, expect, test } from "vitest";
import { derivePdfContext } from "./pdfContext";

const items = [
  { name: "A", price: 100, quantity: 2 },
  { name: "B", price: null, quantity: 3 },
  { name: "C", price: 5, quantity: null },
];

describe("derivePdfContext", () => {
  test("without settings every field takes its default", () => {
    const context = derivePdfContext({ items: [] }, null);
    expect(context).toMatchObject({
      businessName: "Your Business",
      primary: "#0A2472",
      logoUrl: "",
      signatureUrl: "",
      termsAndNotes: "",
      contactLines: [],
      sym: "$",
      typeLabel: "QUOTE",
      docTypeLabel: "Quote",
      subtotal: 0,
      total: 0,
    });
  });

  test("an empty business name stays empty and empty contacts are left out", () => {
    const context = derivePdfContext(
      {},
      { business_name: "", address: "Harare", phone: "", email: "a@b.zw" },
    );
    expect(context.businessName).toBe("");
    expect(context.contactLines).toEqual(["Harare", "a@b.zw"]);
  });

  test.each([
    [{ discount_amount: 0, discount_percent: 10 }, 0],
    [{ discount_amount: 15, discount_percent: 10 }, 15],
    [{ discount_amount: null, discount_percent: 10 }, 20.5],
    [{ discount_percent: 0 }, 0],
    [{}, 0],
  ])("discount of %j is %d", (fields, discount) => {
    const context = derivePdfContext({ items, ...fields }, {});
    expect(context.subtotal).toBe(205);
    expect(context.discount).toBeCloseTo(discount, 10);
  });

  test("tax follows the discount and the stored total is ignored", () => {
    const context = derivePdfContext(
      {
        items: [{ price: 200, quantity: 1 }],
        discount_percent: 10,
        tax_rate: 15,
        total: 999,
      },
      {},
    );
    expect([context.discount, context.tax, context.total]).toEqual([20, 27, 207]);
  });

  test.each([
    ["no amount paid", { amount_paid: null }, 115, 0],
    ["an empty amount paid", { amount_paid: "" }, 115, 0],
    ["part paid", { amount_paid: 100 }, 100, 15],
    ["overpaid", { amount_paid: 200 }, 200, -85],
    ["short by 0.004", { amount_paid: 114.996 }, 114.996, 0.004],
  ])("a receipt with %s", (_, fields, amountPaid, balance) => {
    const context = derivePdfContext(
      { type: "Receipt", items: [{ price: 100, quantity: 1 }], tax_rate: 15, ...fields },
      {},
    );
    expect(context.isReceipt).toBe(true);
    expect(context.amountPaid).toBeCloseTo(amountPaid, 10);
    expect(context.balance).toBeCloseTo(balance, 10);
  });

  test("tax numbers fall back through the document and the settings", () => {
    expect(
      derivePdfContext({ tin_number: "T1" }, { vat_number: "V", tax_number: "X" }),
    ).toMatchObject({
      tinNumber: "T1",
      taxNumber: "X",
    });
    expect(derivePdfContext({}, { vat_number: "V" })).toMatchObject({
      tinNumber: "V",
      taxNumber: "V",
    });
    expect(derivePdfContext({ type: "Delivery Note" }, {}).typeLabel).toBe("DELIVERY NOTE");
  });
});
