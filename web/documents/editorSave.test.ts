// The editor's form saved through the real client against corvane-server.
import { describe, expect, it } from "vitest";
import { createDocument, getDocument, updateDocument } from "../data/documents";
import { addPayment } from "../data/payments";
import { signInNewAccount, startLiveBackend } from "../testing/liveBackendForTests";
import { buildDocumentRecord, formFromDocument } from "./editorForm";

startLiveBackend();

describe("saving from the editor", () => {
  it.each([
    [40, { amount_paid: 40, payment_status: "partial", payment_method: "Cheque" }],
    [100, { amount_paid: 100, payment_status: "paid", payment_method: "Cheque" }],
  ])(
    "an invoice with %j of 100 paid keeps its payment when saved from the editor",
    async (paid, kept) => {
      await signInNewAccount();
      const invoice = await createDocument({
        type: "Invoice",
        client_name: "Moyo Hardware",
        total: 100,
        items: [{ name: "Borehole survey", price: 100, quantity: 1 }],
      });
      await addPayment(invoice.id, {
        date: "2026-03-02",
        amount: paid,
        method: "Cheque",
        reference: null,
      });
      const form = formFromDocument(await getDocument(invoice.id));
      await updateDocument(invoice.id, buildDocumentRecord({ ...form, subject: "Survey" }, null));
      expect(await getDocument(invoice.id)).toMatchObject({
        ...kept,
        subject: "Survey",
        status: "draft",
        total: 100,
      });
    },
  );
});
