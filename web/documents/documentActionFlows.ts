import type { BusinessSettings } from "../data/businessSettings";
import { convertQuoteToInvoice, duplicateDocument, markInvoicePaid } from "../data/documentActions";
import { deleteDocument, getDocument } from "../data/documents";
import { issueDocument } from "../data/issuedDocuments";
import { addPayment, type NewPayment, removePayment } from "../data/payments";
import type { KeptFile } from "../ui/files";
import type { ShowToast } from "../ui/toasts";
import { withNotice } from "../ui/withNotice";
import type { DocumentRecord, StoredDocument } from "./model/documentRecord";
import type { Payment } from "./model/payments";
import { downloadDocumentPdf, printDocumentPdf } from "./output/pdfOutput";

/** What an action needs from the page that starts it: notices and navigation. */
export interface ActionPage {
  showToast: ShowToast;
  navigate: (to: string) => void;
}

export async function duplicateAndEdit(id: string, page: ActionPage): Promise<void> {
  const copy = await withNotice(page.showToast, () => duplicateDocument(id), {
    done: (made) => `Duplicated as ${made.document_number}`,
    failed: "Duplicate failed",
  });
  if (copy) page.navigate(`/create?id=${copy.id}`);
}

export async function convertAndEdit(id: string, page: ActionPage): Promise<void> {
  const invoice = await withNotice(page.showToast, () => convertQuoteToInvoice(id), {
    done: (made) => `Invoice ${made.document_number} created`,
    failed: "Convert failed",
  });
  if (invoice) page.navigate(`/create?id=${invoice.id}`);
}

export async function markPaidAndViewReceipt(id: string, page: ActionPage): Promise<void> {
  const receipt = await withNotice(page.showToast, () => markInvoicePaid(id), {
    done: (made) => `Receipt ${made.document_number} created`,
    failed: "Could not mark paid",
  });
  if (receipt) page.navigate(`/document/${receipt.id}`);
}

/** True when the document was deleted. */
export async function deleteWithNotice(id: string, showToast: ShowToast): Promise<boolean> {
  const deleted = await withNotice(showToast, () => deleteDocument(id), {
    done: "Document deleted",
    failed: () => "Failed to delete document",
  });
  return deleted !== null;
}

/** The invoice as stored after the payment, or null when it could not be recorded. */
export function addPaymentWithNotice(
  id: string,
  payment: NewPayment,
  showToast: ShowToast,
): Promise<StoredDocument | null> {
  return withNotice(showToast, () => addPayment(id, payment), {
    done: (invoice) =>
      invoice.payment_status === "paid" ? "Invoice marked as paid" : "Payment recorded",
    failed: "Could not record payment",
  });
}

/** The invoice as stored after the removal, or null when the payment could not be removed. */
export function removePaymentWithNotice(
  payment: Payment,
  showToast: ShowToast,
): Promise<StoredDocument | null> {
  return withNotice(showToast, () => removePayment(payment), {
    done: "Payment removed",
    failed: "Could not remove payment",
  });
}

/** Only a file the desktop actually wrote is reported; a cancel or a browser download is not. */
function savedNotice(answer: KeptFile): string | null {
  return "filePath" in answer && answer.filePath ? `Saved ${answer.fileName || "PDF"}` : null;
}

export async function printWithNotice(
  document: DocumentRecord,
  settings: BusinessSettings | null,
  showToast: ShowToast,
): Promise<void> {
  await withNotice(showToast, () => printDocumentPdf(document, settings ?? {}), {
    failed: "Print failed",
  });
}

export async function downloadWithNotice(
  document: DocumentRecord,
  settings: BusinessSettings | null,
  showToast: ShowToast,
): Promise<void> {
  await withNotice(showToast, () => downloadDocumentPdf(document, settings ?? {}), {
    done: savedNotice,
    failed: "Download failed",
  });
}

/** A list row has no items, so the whole document is loaded before its PDF is made. */
export function loadForPdfWithNotice(
  id: string,
  showToast: ShowToast,
): Promise<StoredDocument | null> {
  return withNotice(showToast, () => getDocument(id), { failed: "Could not prepare PDF" });
}

/** Issues the draft and reads it back whole: what is printed next needs its lines. */
export function issueWithNotice(id: string, showToast: ShowToast): Promise<StoredDocument | null> {
  return withNotice(
    showToast,
    async () => {
      await issueDocument(id);
      return getDocument(id);
    },
    { done: (issued) => `Issued as ${issued.document_number}`, failed: "Could not issue" },
  );
}
