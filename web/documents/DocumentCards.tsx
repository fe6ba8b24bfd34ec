import { useRef } from "react";
import type { ListedDocument } from "./listedDocument";
import { formatDocumentDate, formatDueDate } from "./model/dates";
import { formatMoney } from "./model/formatMoney";
import { documentLabel, type RowAction, rowActions } from "./rowActions";
import { useNarrowWindow, useRowsInWindow } from "./rowsInView";

// A card with its number, amount, client, date and a row of buttons; the style sheet's gap
// stands between cards.
const CARD_HEIGHT = 132;
const CARD_GAP = 10;

/** The row actions that fit on a card, by their button labels. */
const CARD_BUTTONS: Partial<Record<RowAction, string>> = {
  edit: "Edit",
  duplicate: "Duplicate",
  convert: "Convert",
  "mark-paid": "Mark Paid",
  download: "PDF",
};

/**
 * The list as cards, for windows at most 900 px wide; nothing while loading or when empty. Only
 * the cards in view (and a few either side) are drawn.
 */
export function DocumentCards(props: Parameters<typeof NarrowCards>[0]) {
  const narrow = useNarrowWindow();
  if (!narrow || props.loading || props.documents.length === 0) return null;
  return <NarrowCards {...props} />;
}

function NarrowCards({
  documents,
  onOpen,
  onAction,
}: {
  documents: readonly ListedDocument[];
  loading: boolean;
  onOpen: (id: string) => void;
  onAction: (action: RowAction, document: ListedDocument) => void;
}) {
  const list = useRef<HTMLUListElement>(null);
  const cards = useRowsInWindow(documents.length, CARD_HEIGHT, list, CARD_GAP);
  return (
    <ul ref={list} className="mobile-doc-list">
      {cards.before > 0 && <li aria-hidden="true" style={{ height: cards.before }} />}
      {cards.indexes.map((index) => {
        const document = documents[index] as ListedDocument;
        const buttons = rowActions(document).flatMap((action) => {
          const label = CARD_BUTTONS[action];
          return label ? [{ action, label }] : [];
        });
        return (
          <li
            key={document.id}
            ref={cards.measure}
            data-index={index}
            className="mobile-doc-card"
            aria-setsize={documents.length}
            aria-posinset={index + 1}
          >
            <button
              type="button"
              onClick={() => onOpen(document.id)}
              style={{
                display: "block",
                width: "100%",
                textAlign: "left",
                background: "none",
                border: "none",
                padding: 0,
                cursor: "pointer",
                color: "inherit",
                fontFamily: "inherit",
              }}
            >
              <div style={{ display: "flex", justifyContent: "space-between", gap: 12 }}>
                <div>
                  <span style={{ fontWeight: 700, color: "var(--brand)" }}>
                    {documentLabel(document)}
                  </span>
                  <span style={{ fontSize: 11.5, color: "var(--text-3)", marginLeft: 8 }}>
                    {document.type}
                  </span>
                </div>
                <span className="mono" style={{ fontWeight: 700, color: "var(--text-1)" }}>
                  {formatMoney(document.total, document.currency_symbol)}
                </span>
              </div>
              <div style={{ fontSize: 13.5, color: "var(--text-1)", marginTop: 6 }}>
                {document.client_name}
              </div>
              <div style={{ fontSize: 12, color: "var(--text-3)", marginTop: 2 }}>
                {formatDocumentDate(document.date, "No date")}
                {document.due_date && ` - Due ${formatDueDate(document.due_date)}`}
              </div>
            </button>
            <div style={{ display: "flex", gap: 6, flexWrap: "wrap", marginTop: 12 }}>
              {buttons.map(({ action, label }) => (
                <button
                  key={action}
                  type="button"
                  className="btn btn-outline btn-sm"
                  onClick={() => onAction(action, document)}
                >
                  {label}
                </button>
              ))}
            </div>
          </li>
        );
      })}
      {cards.after > 0 && <li aria-hidden="true" style={{ height: cards.after }} />}
    </ul>
  );
}
