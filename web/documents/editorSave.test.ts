// The editor's form saved through the real client against corvane-server.
import { describe, expect, it } from "vitest";
import { createDocument, getDocument, updateDocument } from "../data/documents";
import { issueDocument } from "../data/issuedDocuments";
import { addPayment } from "../data/payments";
import { signInNewAccount, startLiveBackend } from "../testing/liveBackendForTests";
import { buildDocumentRecord, formFromDocument, issuedDocumentChanges } from "./editorForm";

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

  it("an issued invoice keeps what it was issued with and stores what stays open", async () => {
    await signInNewAccount();
    const invoice = await createDocument({
      type: "Invoice",
      client_name: "Moyo Hardware",
      date: "2026-03-01",
      total: 100,
      currency_code: "USD",
      currency_symbol: "$",
      items: [{ name: "Borehole survey", price: 100, quantity: 1 }],
    });
    const issued = await issueDocument(invoice.id);
    const form = formFromDocument(await getDocument(invoice.id));
    // Whatever else the form holds, and settings in another currency since it was issued.
    const edited = buildDocumentRecord(
      {
        ...form,
        notes: "Deliver to the back gate",
        dueDate: "2026-04-01",
        subject: "Survey",
        salesPerson: "Tendai",
        clientName: "Someone else",
        taxRate: "15",
        lines: form.lines.map((line) => ({ ...line, quantity: "3" })),
      },
      { currency_code: "ZWG", currency_symbol: "ZiG" },
    );
    await updateDocument(invoice.id, issuedDocumentChanges(edited));
    expect(await getDocument(invoice.id)).toMatchObject({
      notes: "Deliver to the back gate",
      due_date: "2026-04-01",
      subject: "Survey",
      sales_person: "Tendai",
      client_name: "Moyo Hardware",
      total: 100,
      currency_code: "USD",
      status: issued.status,
      document_number: issued.document_number,
      items: [{ name: "Borehole survey", quantity: 1 }],
    });
  });
});
