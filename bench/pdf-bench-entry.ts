// The page's own PDF code, bundled by pdf-build.mjs for Node.js and for headless Chromium.

import { getDocumentPdfBytes, previewDocumentPdf } from "../web/pdf/pdfDelivery";
import { TEMPLATE_CATALOGUE } from "../web/pdf/templateCatalogue";

export const designIds = TEMPLATE_CATALOGUE.filter((design) => design.kind === "block").map(
  (design) => design.id,
);

function invoice(lineCount: number, clientName: string) {
  return {
    type: "Invoice",
    document_number: "INV-0042",
    client_name: clientName,
    client_address: "4 Kwame Nkrumah Ave\nBulawayo",
    date: "2026-03-05",
    due_date: "2026-04-04",
    subject: "Hardware supplies",
    tax_rate: 15,
    discount_percent: 5,
    currency_symbol: "$",
    items: Array.from({ length: lineCount }, (_, index) => ({
      name: `Item ${index + 1} — galvanised fittings`,
      price: 12.5 + index,
      quantity: (index % 4) + 1,
      unit: "EA",
    })),
  };
}

function settings(design: string) {
  return {
    business_name: "Sunrise Hardware",
    address: "12 Samora Machel Ave, Harare",
    phone: "+263 77 123 4567",
    email: "sales@sunrise.co.zw",
    banking_info: "CBZ Bank\nAccount 0123456789",
    terms: "Payment within 30 days.",
    signature_name: "Tendai Moyo",
    pdf_template: design,
  };
}

/** Milliseconds to build one invoice into a data link (the editor's live preview). */
export async function timeDataLink(
  design: string,
  lineCount: number,
  clientName = "Acme Ltd",
): Promise<number> {
  const started = performance.now();
  await previewDocumentPdf(invoice(lineCount, clientName), settings(design), {
    timeLimitMs: 60_000,
  });
  return performance.now() - started;
}

export async function pageCount(design: string, lineCount: number): Promise<number> {
  const bytes = await getDocumentPdfBytes(invoice(lineCount, "Acme Ltd"), settings(design));
  return new TextDecoder("latin1").decode(bytes).match(/\/Type \/Page\b/g)?.length ?? 0;
}
