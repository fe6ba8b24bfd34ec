import { useMemo, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { deleteDocument } from "../data/documents";
import type { NewPayment } from "../data/payments";
import { downloadCsv } from "../ui/files";
import { useToast } from "../ui/toasts";
import { ConfirmDialog } from "../ui/widgets/ConfirmDialog";
import { DocumentCards } from "./DocumentCards";
import { DocumentListToolbar } from "./DocumentListToolbar";
import { DocumentTable } from "./DocumentTable";
import {
  addPaymentWithNotice,
  convertAndEdit,
  deleteWithNotice,
  downloadWithNotice,
  duplicateAndEdit,
  issueWithNotice,
  loadForPdfWithNotice,
  markPaidAndViewReceipt,
  printWithNotice,
  removePaymentWithNotice,
} from "./documentActionFlows";
import { csvFileName, documentsCsv } from "./documentsCsv";
import type { ListedDocument } from "./listedDocument";
import type { StoredDocument } from "./model/documentRecord";
import { DOCUMENT_TYPES, documentTypeInfo, newDocumentPath } from "./model/documentTypes";
import type { Payment } from "./model/payments";
import { RecordPaymentDialog } from "./RecordPaymentDialog";
import type { RowAction } from "./rowActions";
import { SelectionBar } from "./SelectionBar";
import { useIssueFirst } from "./useIssueFirst";
import { useListedDocuments } from "./useListedDocuments";
import {
  allVisibleSelected,
  type SortKey,
  toggleAllVisible,
  visibleDocuments,
} from "./visibleDocuments";

/** One list page for all four types; the route decides which ("Quote" for any other path). */
export function DocumentListPage() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const showToast = useToast();
  const typeInfo =
    DOCUMENT_TYPES.find((info) => info.listRoute === pathname) ?? documentTypeInfo(null);
  const type: string = typeInfo.type;

  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState("All");
  const [sort, setSort] = useState<SortKey>("date_desc");
  const [selection, setSelection] = useState<Set<string>>(new Set());
  const [pendingDelete, setPendingDelete] = useState<ListedDocument | null>(null);
  const [bulkDeleteOpen, setBulkDeleteOpen] = useState(false);
  const [paymentInvoice, setPaymentInvoice] = useState<ListedDocument | null>(null);
  const {
    documents,
    settings,
    loading,
    complete,
    total,
    change: setDocuments,
  } = useListedDocuments(type, () => setSelection(new Set()));

  const visible = useMemo(
    () => visibleDocuments(documents, { filter, search, sort }),
    [documents, filter, search, sort],
  );

  const page = { showToast, navigate };
  const newDocument = () => navigate(newDocumentPath(typeInfo));
  const openDocument = (id: string) => navigate(`/document/${id}`);

  const toggle = (id: string) =>
    setSelection((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const onAction = (action: RowAction, document: ListedDocument) => {
    switch (action) {
      case "view":
        return openDocument(document.id);
      case "edit":
        return navigate(`/create?id=${document.id}`);
      case "duplicate":
        return void duplicateAndEdit(document.id, page);
      case "convert":
        return void convertAndEdit(document.id, page);
      case "mark-paid":
        return void markPaidAndViewReceipt(document.id, page);
      case "record-payment":
        return setPaymentInvoice(document);
      case "print":
      case "download":
        return void deliverRow(document.id, action);
      case "delete":
        return setPendingDelete(document);
    }
  };

  const issueFirst = useIssueFirst(async (draft) => {
    const issued = draft.id ? await issueWithNotice(draft.id, showToast) : null;
    if (issued) replaceRow(issued);
    return issued;
  });
  const deliverRow = async (id: string, action: "print" | "download") => {
    const whole = await loadForPdfWithNotice(id, showToast);
    if (!whole) return;
    issueFirst.deliver(whole, (document) =>
      action === "print"
        ? printWithNotice(document, settings, showToast)
        : downloadWithNotice(document, settings, showToast),
    );
  };

  const confirmDelete = async (document: ListedDocument) => {
    setPendingDelete(null);
    if (!(await deleteWithNotice(document.id, showToast))) return;
    setDocuments((current) => current.filter((row) => row.id !== document.id));
    setSelection((current) => {
      const next = new Set(current);
      next.delete(document.id);
      return next;
    });
  };

  const confirmBulkDelete = async () => {
    setBulkDeleteOpen(false);
    const ids = [...selection];
    const outcomes = await Promise.allSettled(ids.map((id) => deleteDocument(id)));
    if (outcomes.some((outcome) => outcome.status === "rejected")) {
      showToast("Failed to delete some documents", "error");
      return;
    }
    const deleted = new Set(ids);
    setDocuments((current) => current.filter((row) => !deleted.has(row.id)));
    setSelection(new Set());
    showToast(`${ids.length} documents deleted`);
  };

  const replaceRow = (stored: StoredDocument) =>
    setDocuments((current) =>
      current.map((row) => (row.id === stored.id ? { ...row, ...stored } : row)),
    );

  const savePayment = async (invoice: ListedDocument, payment: NewPayment) => {
    setPaymentInvoice(null);
    const stored = await addPaymentWithNotice(invoice.id, payment, showToast);
    if (stored) replaceRow(stored);
  };

  const removePayment = async (payment: Payment) => {
    const stored = await removePaymentWithNotice(payment, showToast);
    if (stored) replaceRow(stored);
    return stored;
  };

  const exportCsv = () => {
    downloadCsv(documentsCsv(visible, settings?.currency_code), csvFileName(type)).catch(() => {});
  };

  return (
    <div>
      <DocumentListToolbar
        type={type}
        search={search}
        onSearch={setSearch}
        sort={sort}
        onSort={setSort}
        filter={filter}
        onFilter={setFilter}
        visibleCount={complete || search !== "" || filter !== "All" ? visible.length : total}
        csvReady={complete}
        onCsv={exportCsv}
        onNew={newDocument}
      />
      {selection.size > 0 && (
        <SelectionBar
          count={selection.size}
          onDelete={() => setBulkDeleteOpen(true)}
          onClear={() => setSelection(new Set())}
        />
      )}
      <DocumentTable
        type={type}
        documents={visible}
        loading={loading}
        filtered={search !== "" || filter !== "All"}
        selection={selection}
        allSelected={allVisibleSelected(visible, selection)}
        onToggle={toggle}
        onToggleAll={() => setSelection(toggleAllVisible(visible, selection))}
        onOpen={openDocument}
        onAction={onAction}
        onNew={newDocument}
      />
      <DocumentCards
        documents={visible}
        loading={loading}
        onOpen={openDocument}
        onAction={onAction}
      />
      {pendingDelete && (
        <ConfirmDialog
          title="Delete Document"
          message={`Delete ${pendingDelete.type} for ${pendingDelete.client_name}? This cannot be undone.`}
          onConfirm={() => void confirmDelete(pendingDelete)}
          onCancel={() => setPendingDelete(null)}
        />
      )}
      {bulkDeleteOpen && (
        <ConfirmDialog
          title="Delete Documents"
          message={`Permanently delete ${selection.size} selected ${
            selection.size === 1 ? "document" : "documents"
          }?`}
          onConfirm={() => void confirmBulkDelete()}
          onCancel={() => setBulkDeleteOpen(false)}
        />
      )}
      {paymentInvoice && (
        <RecordPaymentDialog
          invoice={paymentInvoice}
          settingsSymbol={settings?.currency_symbol}
          onAdd={(payment) => void savePayment(paymentInvoice, payment)}
          onRemove={removePayment}
          onCancel={() => setPaymentInvoice(null)}
        />
      )}
      {issueFirst.dialog}
    </div>
  );
}
