import {
  ArrowRightLeft,
  CircleCheck,
  Copy,
  Download,
  Eye,
  FileText,
  type LucideIcon,
  Pencil,
  Printer,
  Trash2,
  Wallet,
} from "lucide-react";
import { useRef } from "react";
import { EmptyState } from "../ui/widgets/EmptyState";
import { SkeletonRow } from "../ui/widgets/SkeletonRow";
import type { ListedDocument } from "./listedDocument";
import { formatDocumentDate, formatDueDate } from "./model/dates";
import { findDocumentType } from "./model/documentTypes";
import { formatMoney } from "./model/formatMoney";
import { PAYMENT_TOLERANCE, paymentState } from "./model/payments";
import { RowActionButton } from "./RowActionButton";
import { documentLabel, type RowAction, rowActions } from "./rowActions";
import { useNarrowWindow, useRowsInPageBody } from "./rowsInView";
import { StatusBadge } from "./StatusBadge";

const ACTION_BUTTONS: Record<RowAction, { icon: LucideIcon; label: string }> = {
  view: { icon: Eye, label: "Preview" },
  edit: { icon: Pencil, label: "Edit" },
  duplicate: { icon: Copy, label: "Duplicate" },
  convert: { icon: ArrowRightLeft, label: "Convert to invoice" },
  "record-payment": { icon: Wallet, label: "Record payment" },
  "mark-paid": { icon: CircleCheck, label: "Mark paid + receipt" },
  print: { icon: Printer, label: "Print" },
  download: { icon: Download, label: "Download" },
  delete: { icon: Trash2, label: "Delete" },
};

const small = { fontSize: 11.5, color: "var(--text-3)", marginTop: 2 } as const;

// A row as drawn, with the second line under its number. Rows are measured once drawn, and each
// row whose height differs from this makes the list place all its rows again: at thousands of
// rows that is most of the time a list takes to show.
const ROW_HEIGHT = 63;

/** Empty space standing for rows not drawn, so the scroll bar spans the whole list. */
function Spacer({ height }: { height: number }) {
  if (height <= 0) return null;
  return (
    <tr style={{ height }}>
      <td colSpan={7} style={{ padding: 0, border: "none" }} />
    </tr>
  );
}

/**
 * The list as a table, for windows wider than 900 px. Only the rows in view (and a few either
 * side) are drawn; the table tells assistive technology how many rows it has and where each
 * drawn row stands.
 */
export function DocumentTable(props: Parameters<typeof WideTable>[0]) {
  return useNarrowWindow() ? null : <WideTable {...props} />;
}

function WideTable({
  type,
  documents,
  loading,
  filtered,
  selection,
  allSelected,
  onToggle,
  onToggleAll,
  onOpen,
  onAction,
  onNew,
}: {
  type: string;
  documents: readonly ListedDocument[];
  loading: boolean;
  filtered: boolean;
  selection: ReadonlySet<string>;
  allSelected: boolean;
  onToggle: (id: string) => void;
  onToggleAll: () => void;
  onOpen: (id: string) => void;
  onAction: (action: RowAction, document: ListedDocument) => void;
  onNew: () => void;
}) {
  const body = useRef<HTMLTableSectionElement>(null);
  const rows = useRowsInPageBody(documents.length, ROW_HEIGHT, body);
  return (
    <div className="card desktop-table-card" style={{ overflow: "hidden" }}>
      <table className="data-table" aria-rowcount={documents.length + 1}>
        <thead>
          <tr aria-rowindex={1}>
            <th style={{ width: 40 }}>
              <input
                type="checkbox"
                aria-label="Select all"
                checked={allSelected}
                onChange={onToggleAll}
              />
            </th>
            <th>Document</th>
            <th>Client</th>
            <th>Date</th>
            <th>Amount</th>
            <th>Status</th>
            <th style={{ width: 230, textAlign: "right" }}>Actions</th>
          </tr>
        </thead>
        <tbody ref={body}>
          {loading ? (
            // biome-ignore lint/suspicious/noArrayIndexKey: the rows are identical placeholders
            Array.from({ length: 8 }, (_, index) => <SkeletonRow key={index} cells={7} />)
          ) : documents.length === 0 ? (
            <tr>
              <td colSpan={7}>
                <EmptyState
                  icon={FileText}
                  title={`No ${type}s found`}
                  subtitle={
                    filtered
                      ? "Try clearing your filters"
                      : `Create your first ${type.toLowerCase()} to get started`
                  }
                  actionLabel={`New ${type}`}
                  onAction={onNew}
                />
              </td>
            </tr>
          ) : (
            <>
              <Spacer height={rows.before} />
              {rows.indexes.map((index) => {
                const document = documents[index] as ListedDocument;
                const payment = paymentState(document);
                const showsPayment = findDocumentType(document.type)?.showsPaymentState === true;
                const selected = selection.has(document.id);
                return (
                  <tr
                    key={document.id}
                    ref={rows.measure}
                    data-index={index}
                    aria-rowindex={index + 2}
                    onClick={() => onOpen(document.id)}
                    style={{
                      cursor: "pointer",
                      background: selected ? "var(--glow-brand)" : undefined,
                    }}
                  >
                    {/* biome-ignore lint/a11y/useKeyWithClickEvents: the box inside takes the keyboard */}
                    <td onClick={(event) => event.stopPropagation()}>
                      <input
                        type="checkbox"
                        aria-label={`Select ${documentLabel(document)}`}
                        checked={selected}
                        onChange={() => onToggle(document.id)}
                      />
                    </td>
                    <td>
                      <div style={{ fontWeight: 700, color: "var(--brand)" }}>
                        {documentLabel(document)}
                      </div>
                      <div style={small}>{document.type}</div>
                    </td>
                    <td>
                      <div style={{ color: "var(--text-1)", fontWeight: 500 }}>
                        {document.client_name}
                      </div>
                      {document.client_address && (
                        <div
                          style={{
                            ...small,
                            maxWidth: 200,
                            overflow: "hidden",
                            textOverflow: "ellipsis",
                            whiteSpace: "nowrap",
                          }}
                        >
                          {document.client_address}
                        </div>
                      )}
                    </td>
                    <td>
                      <div style={{ color: "var(--text-2)" }}>
                        {formatDocumentDate(document.date)}
                      </div>
                      {document.due_date && (
                        <div style={small}>Due {formatDueDate(document.due_date)}</div>
                      )}
                    </td>
                    <td>
                      <div className="mono" style={{ fontWeight: 700, color: "var(--text-1)" }}>
                        {formatMoney(document.total, document.currency_symbol)}
                      </div>
                      {showsPayment && payment.balance > PAYMENT_TOLERANCE && payment.paid > 0 && (
                        <div className="mono" style={{ fontSize: 11.5, color: "var(--danger)" }}>
                          {formatMoney(payment.balance, document.currency_symbol)} due
                        </div>
                      )}
                    </td>
                    <td>
                      <StatusBadge status={showsPayment ? payment.state : document.status} />
                    </td>
                    {/* biome-ignore lint/a11y/useKeyWithClickEvents: the buttons inside take the keyboard */}
                    <td onClick={(event) => event.stopPropagation()}>
                      <div style={{ display: "flex", justifyContent: "flex-end", gap: 2 }}>
                        {rowActions(document).map((action) => (
                          <RowActionButton
                            key={action}
                            icon={ACTION_BUTTONS[action].icon}
                            label={ACTION_BUTTONS[action].label}
                            danger={action === "delete"}
                            onClick={() => onAction(action, document)}
                          />
                        ))}
                      </div>
                    </td>
                  </tr>
                );
              })}
              <Spacer height={rows.after} />
            </>
          )}
        </tbody>
      </table>
    </div>
  );
}
