import { useState } from "react";
import { type DocumentEvent, listDocumentHistory } from "../data/issuedDocuments";
import { useLoad } from "../ui/useLoad";
import { SectionHeader } from "../ui/widgets/SectionHeader";
import { describeHistoryEntry } from "./model/documentHistory";

/** What happened to the document, oldest first, as the backend recorded it. */
export function DocumentHistory({ documentId, version }: { documentId: string; version: string }) {
  const [events, setEvents] = useState<DocumentEvent[]>([]);
  // `version` changes with every save, so the history reloads after one.
  useLoad(
    async (stillWanted) => {
      const loaded = await listDocumentHistory(documentId);
      if (stillWanted()) setEvents(loaded);
    },
    { failed: () => setEvents([]) },
    [documentId, version],
  );
  return (
    <section className="card" aria-label="History" style={{ padding: "12px 16px" }}>
      <SectionHeader title="History" />
      {events.length === 0 ? (
        <div style={{ fontSize: 13, color: "var(--text-3)" }}>Nothing recorded yet.</div>
      ) : (
        <ol style={{ margin: 0, paddingLeft: 18, fontSize: 13, lineHeight: 1.7 }}>
          {events.map((event) => (
            <li key={event.id}>
              <time dateTime={event.created_at} style={{ color: "var(--text-3)", marginRight: 8 }}>
                {new Date(event.created_at).toLocaleString()}
              </time>
              {describeHistoryEntry(event)}
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
