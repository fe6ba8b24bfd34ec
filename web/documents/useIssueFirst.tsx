import { type ReactNode, useRef, useState } from "react";
import { ConfirmDialog } from "../ui/widgets/ConfirmDialog";
import type { DocumentRecord } from "./model/documentRecord";

/** Whether printing, downloading or sharing the document first offers to issue it. */
export function offersToIssue(document: DocumentRecord): boolean {
  return document.type === "Invoice" && !document.issued_at;
}

type Delivery = (document: DocumentRecord) => unknown;

// The editor's record of a stored draft has its number but no id; a new one has neither.
const draftKey = (document: DocumentRecord) => document.id ?? document.document_number ?? "";

/**
 * A draft invoice's number and contents may still change, so printing, downloading or sharing
 * one first offers to issue it; the delivery then goes on with the document as issued, or as
 * the draft. `issue` issues the draft and answers it as stored, lines included, or null when it
 * could not (having said why). Going on as a draft is remembered for the document while the page
 * is open, so that its next delivery does not ask again.
 */
export function useIssueFirst(issue: (draft: DocumentRecord) => Promise<DocumentRecord | null>): {
  deliver: (document: DocumentRecord, delivery: Delivery) => void;
  dialog: ReactNode;
} {
  const [pending, setPending] = useState<{ draft: DocumentRecord; delivery: Delivery } | null>(
    null,
  );
  const keptAsDraft = useRef(new Set<string>());

  const deliver = (document: DocumentRecord, delivery: Delivery) => {
    if (offersToIssue(document) && !keptAsDraft.current.has(draftKey(document))) {
      setPending({ draft: document, delivery });
    } else {
      delivery(document);
    }
  };

  const dialog = pending && (
    <ConfirmDialog
      title={`Issue ${pending.draft.document_number || "this invoice"} first?`}
      message="A draft's number and contents may still change. Issued, it keeps them for good, as sent: it can then no longer be edited or deleted, and a mistake is corrected with a credit note."
      confirmLabel="Issue and continue"
      alternative={{
        label: "Continue as draft",
        onChoose: () => {
          setPending(null);
          keptAsDraft.current.add(draftKey(pending.draft));
          pending.delivery(pending.draft);
        },
      }}
      onConfirm={() => {
        setPending(null);
        void issue(pending.draft).then((issued) => issued && pending.delivery(issued));
      }}
      onCancel={() => setPending(null)}
    />
  );
  return { deliver, dialog };
}
