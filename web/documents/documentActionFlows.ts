import type { BusinessSettings } from "../data/businessSettings";
import { convertQuoteToInvoice, duplicateDocument, markInvoicePaid } from "../data/documentActions";
import { deleteDocument, getDocument } from "../data/documents";
import { addPayment, type NewPayment, removePayment } from "../data/payments";
import { errorMessage } from "../ui/errorMessage";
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
  try {
    await deleteDocument(id);
    showToast("Document deleted", "success");
    return true;
  } catch {
    showToast("Failed to delete document", "error");
    return false;
  }
}

/** The invoice as stored after the payment, or null when it could not be recorded. */
export async function addPaymentWithNotice(
  id: string,
  payment: NewPayment,
  showToast: ShowToast,
): Promise<StoredDocument | null> {
  try {
    const invoice = await addPayment(id, payment);
    showToast(invoice.payment_status === "paid" ? "Invoice marked as paid" : "Payment recorded");
    return invoice;
  } catch (error) {
    showToast(`Could not record payment: ${errorMessage(error)}`, "error");
    return null;
  }
}

/** The invoice as stored after the removal, or null when the payment could not be removed. */
export async function removePaymentWithNotice(
  payment: Payment,
  showToast: ShowToast,
): Promise<StoredDocument | null> {
  try {
    const invoice = await removePayment(payment);
    showToast("Payment removed");
    return invoice;
  } catch (error) {
    showToast(`Could not remove payment: ${errorMessage(error)}`, "error");
    return null;
  }
}

/** Only a file the desktop actually wrote is reported; a cancel or a browser download is not. */
function reportSaved(
  answer: { canceled: boolean; filePath?: string; fileName?: string },
  showToast: ShowToast,
) {
  if (!answer.canceled && answer.filePath) showToast(`Saved ${answer.fileName || "PDF"}`);
}

export async function printWithNotice(
  document: DocumentRecord,
  settings: BusinessSettings | null,
  showToast: ShowToast,
): Promise<void> {
  try {
    await printDocumentPdf(document, settings ?? {});
  } catch (error) {
    showToast(`Print failed: ${errorMessage(error)}`, "error");
  }
}

export async function downloadWithNotice(
  document: DocumentRecord,
  settings: BusinessSettings | null,
  showToast: ShowToast,
): Promise<void> {
  try {
    reportSaved(await downloadDocumentPdf(document, settings ?? {}), showToast);
  } catch (error) {
    showToast(`Download failed: ${errorMessage(error)}`, "error");
  }
}

/** A list row has no items, so the whole document is loaded before its PDF is made. */
export async function rowPdfWithNotice(
  id: string,
  action: "print" | "download",
  settings: BusinessSettings | null,
  showToast: ShowToast,
): Promise<void> {
  try {
    const document = await getDocument(id);
    if (action === "print") await printDocumentPdf(document, settings ?? {});
    else reportSaved(await downloadDocumentPdf(document, settings ?? {}), showToast);
  } catch (error) {
    showToast(`Could not prepare PDF: ${errorMessage(error)}`, "error");
  }
}
