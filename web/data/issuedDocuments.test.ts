// Issuing and history through the real client against corvane-server.
import { describe, expect, it } from "vitest";
import { signInNewAccount, startLiveBackend } from "../testing/liveBackendForTests";
import { saveBusinessSettings } from "./businessSettings";
import { createDocument, updateDocument } from "./documents";
import { issueDocument, listDocumentHistory } from "./issuedDocuments";

startLiveBackend();

describe("issued documents", () => {
  it("issues a draft with the settings' prefix, then refuses to change it, and tells its history", async () => {
    await signInNewAccount();
    await saveBusinessSettings({ doc_prefix: "MH" });
    const draft = await createDocument({
      type: "Invoice",
      total: 10,
      items: [{ name: "Paint", price: 10, quantity: 1 }],
    });
    expect(draft.issued_at).toBeNull();

    const issued = await issueDocument(draft.id);
    expect([issued.document_number, issued.status]).toEqual(["MH-0001", "issued"]);
    await expect(updateDocument(draft.id, { total: 99 })).rejects.toThrow(
      "Issued documents cannot be changed; make a credit note instead",
    );

    const history = await listDocumentHistory(draft.id);
    expect(history.map((event) => event.action)).toEqual(
      expect.arrayContaining(["created", "line added", "issued"]),
    );
    expect(history.at(-1)?.action).toBe("issued");
  });
});
