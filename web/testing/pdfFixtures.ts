import type { BusinessSettings } from "../data/businessSettings";
import type { DocumentRecord, LineItem } from "../documents/model/documentRecord";

// A 1 × 1 PNG, enough for the writer to embed a logo or a signature.
export const TINY_PNG =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

export const SETTINGS: BusinessSettings = {
  business_name: "Sunrise Hardware",
  address: "12 Samora Machel Ave, Harare",
  phone: "+263 77 123 4567",
  email: "sales@sunrise.co.zw",
  primary_color: "#0A2472",
  banking_info: "CBZ Bank\nAccount 0123456789",
  terms: "Payment within 30 days.",
  signature_name: "Tendai Moyo",
  signature_title: "Director",
};

export function lines(count: number): LineItem[] {
  return Array.from({ length: count }, (_, index) => ({
    name: `Item ${index + 1}`,
    price: 10 + index,
    quantity: (index % 3) + 1,
    unit: "EA",
  }));
}

export function documentOfType(type: string, extra: DocumentRecord = {}): DocumentRecord {
  return {
    type,
    document_number: "QQ-0007",
    client_name: "Acme Ltd",
    client_address: "4 Kwame Nkrumah Ave\nBulawayo",
    date: "2026-03-05",
    due_date: "2026-09-30",
    subject: "Roofing materials",
    tax_rate: 15,
    discount_percent: 10,
    currency_symbol: "$",
    amount_paid: 50,
    payment_method: "Cash",
    items: [
      { name: "Cement 50kg", price: 12.5, quantity: 4, unit: "bag" },
      { name: "Roofing sheet", price: 200, quantity: 1, unit: "EA" },
    ],
    ...extra,
  };
}
