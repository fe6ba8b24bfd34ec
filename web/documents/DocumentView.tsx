import {
  ArrowLeft,
  Download,
  FileMinus,
  Loader2,
  Lock,
  Pencil,
  Printer,
  Repeat,
} from "lucide-react";
import { useRef, useState } from "react";
import { useNavigate, useParams } from "react-router";
import {
  type BusinessSettings,
  getBusinessSettings,
  saveBusinessSettings,
} from "../data/businessSettings";
import { listClients } from "../data/clients";
import { getDocument } from "../data/documents";
import {
  createSchedule,
  makeDueRecurringInvoices,
  type ScheduleChoice,
} from "../data/recurringSchedules";
import { DEFAULT_TEMPLATE_ID } from "../pdf/templateCatalogue";
import { errorMessage } from "../ui/errorMessage";
import { type ShowToast, useToast } from "../ui/toasts";
import { useLoad } from "../ui/useLoad";
import { ConfirmDialog } from "../ui/widgets/ConfirmDialog";
import { withNotice } from "../ui/withNotice";
import { DocumentHistory } from "./DocumentHistory";
import { downloadWithNotice, issueWithNotice, printWithNotice } from "./documentActionFlows";
import { InvoicePayments } from "./InvoicePayments";
import { localTodayIso } from "./model/dates";
import type { StoredDocument } from "./model/documentRecord";
import { creditNotePath } from "./model/documentTypes";
import {
  previewDocumentPdf,
  ShareMenu,
  TemplatePicker,
  useUndrawableNotice,
} from "./output/pdfOutput";
import { PdfFrame } from "./PdfFrame";
import { resolveClient, type ShareClient } from "./resolveClient";
import { ScheduleDialog } from "./ScheduleDialog";
import { StatusBadge } from "./StatusBadge";
import { useIssueFirst } from "./useIssueFirst";

function Waiting({ text }: { text: string }) {
  return (
    <div
      style={{
        flex: 1,
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        justifyContent: "center",
        gap: 12,
        padding: 48,
        color: "var(--text-3)",
        fontSize: 13.5,
      }}
    >
      <Loader2 size={26} className="spin" color="var(--brand)" />
      {text}
    </div>
  );
}

/** One document as its PDF, with edit, print, download, share and the design picker. */
export function DocumentView() {
  const { id = "" } = useParams();
  const navigate = useNavigate();
  const showToast = useToast();
  const noticeUndrawable = useUndrawableNotice(showToast);
  const [document, setDocument] = useState<StoredDocument | null>(null);
  const [settings, setSettings] = useState<BusinessSettings | null>(null);
  const [client, setClient] = useState<ShareClient>({ name: "" });
  const [preview, setPreview] = useState("");
  const [repeating, setRepeating] = useState(false);
  const [confirmingIssue, setConfirmingIssue] = useState(false);
  // Only the newest template choice may show its preview and its notice.
  const templateChoice = useRef(0);

  const loading = useLoad(
    async (stillWanted) => {
      setDocument(null);
      setPreview("");
      const [loaded, loadedSettings, clients] = await Promise.all([
        getDocument(id),
        getBusinessSettings().catch(() => null),
        listClients().catch(() => []),
      ]);
      if (!stillWanted()) return;
      setDocument(loaded);
      setSettings(loadedSettings);
      setClient(resolveClient(loaded, clients));
      const link = await previewDocumentPdf(loaded, loadedSettings ?? {}, {
        onUndrawable: noticeUndrawable,
      });
      if (stillWanted()) setPreview(link);
    },
    { failed: (error) => showToast(`Could not load document: ${errorMessage(error)}`, "error") },
    [id, showToast, noticeUndrawable],
  );

  // Shows the document as issued, lines included, with a preview of its issued number.
  const issueAndShow = async (id: string) => {
    setConfirmingIssue(false);
    const issued = await issueWithNotice(id, showToast);
    if (!issued) return null;
    setDocument(issued);
    const choice = ++templateChoice.current;
    setPreview("");
    previewDocumentPdf(issued, settings ?? {}, { onUndrawable: noticeUndrawable }).then(
      (link) => choice === templateChoice.current && setPreview(link),
      (error) => showToast(`Preview failed: ${errorMessage(error)}`, "error"),
    );
    return issued;
  };
  const issueFirst = useIssueFirst((draft) =>
    draft.id ? issueAndShow(draft.id) : Promise.resolve(null),
  );

  if (loading) return <Waiting text="Loading document..." />;
  if (!document)
    return (
      <div style={{ padding: 48, textAlign: "center", color: "var(--text-2)" }}>
        Document not found.
      </div>
    );

  const template = String(settings?.pdf_template || DEFAULT_TEMPLATE_ID);

  const changeTemplate = async (templateId: string) => {
    const changed = { ...(settings ?? {}), pdf_template: templateId };
    const choice = ++templateChoice.current;
    setSettings(changed);
    setPreview("");
    // A later choice overtakes this one: its preview and notice are no longer wanted.
    const noticeIfLatest: ShowToast = (message, type) => {
      if (choice === templateChoice.current) showToast(message, type);
    };
    const link = await withNotice(
      noticeIfLatest,
      () => previewDocumentPdf(document, changed, { onUndrawable: noticeUndrawable }),
      { done: `Template changed to ${templateId}`, failed: "Could not switch template" },
    );
    if (link === null || choice !== templateChoice.current) return;
    setPreview(link);
    saveBusinessSettings(changed).catch(() => {});
  };

  // A schedule that starts today makes today's invoice at once rather than at the next start.
  const repeat = async (terms: ScheduleChoice) => {
    await withNotice(
      showToast,
      async () => {
        await createSchedule(document.id, terms);
        await makeDueRecurringInvoices(localTodayIso());
        setRepeating(false);
      },
      { done: "This invoice now repeats: see Recurring", failed: "Could not save the schedule" },
    );
  };

  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 16, height: "100%" }}>
      <div
        className="card editor-actions"
        style={{ display: "flex", alignItems: "center", gap: 12, padding: "12px 16px" }}
      >
        <button type="button" className="btn btn-ghost" onClick={() => navigate(-1)}>
          <ArrowLeft size={16} />
          Back
        </button>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
            <span style={{ fontSize: 17, fontWeight: 700, color: "var(--brand)" }}>
              {document.document_number || document.type}
            </span>
            <StatusBadge status={document.status} />
          </div>
          <div style={{ fontSize: 13, color: "var(--text-3)", marginTop: 2 }}>
            {document.client_name}
          </div>
        </div>
        <TemplatePicker value={template} onChange={(value) => void changeTemplate(value)} />
        {document.issued_at ? (
          <span className="badge" title="Issued documents cannot be changed">
            <Lock size={13} />
            Issued
          </span>
        ) : (
          <>
            <button
              type="button"
              className="btn btn-outline"
              onClick={() => navigate(`/create?id=${document.id}`)}
            >
              <Pencil size={15} />
              Edit
            </button>
            <button
              type="button"
              className="btn btn-primary"
              onClick={() => setConfirmingIssue(true)}
            >
              <Lock size={15} />
              Issue
            </button>
          </>
        )}
        {document.type === "Invoice" && document.issued_at && (
          <button
            type="button"
            className="btn btn-outline"
            onClick={() => navigate(creditNotePath(document.id))}
          >
            <FileMinus size={15} />
            Credit
          </button>
        )}
        {/* A schedule copies the invoice for good, so only a fixed, issued one is offered. */}
        {document.type === "Invoice" && document.issued_at && (
          <button type="button" className="btn btn-outline" onClick={() => setRepeating(true)}>
            <Repeat size={15} />
            Repeat…
          </button>
        )}
        <button
          type="button"
          className="btn btn-outline"
          onClick={() =>
            issueFirst.deliver(document, (shown) => printWithNotice(shown, settings, showToast))
          }
        >
          <Printer size={15} />
          Print
        </button>
        <button
          type="button"
          className="btn btn-outline"
          onClick={() =>
            issueFirst.deliver(document, (shown) => downloadWithNotice(shown, settings, showToast))
          }
        >
          <Download size={15} />
          Download
        </button>
        <ShareMenu
          document={document}
          settings={settings}
          client={client}
          variant="prominent"
          askFirst={(open) => issueFirst.deliver(document, open)}
        />
      </div>
      {document.type === "Invoice" && <InvoicePayments invoice={document} />}
      <div
        className="card"
        style={{ flex: 1, minHeight: 600, display: "flex", overflow: "hidden" }}
      >
        {preview ? (
          <PdfFrame title="Document preview" src={preview} />
        ) : (
          <Waiting text="Preparing preview..." />
        )}
      </div>
      <DocumentHistory
        documentId={document.id}
        version={`${document.updated_at ?? ""}${document.issued_at ?? ""}`}
      />
      {confirmingIssue && (
        <ConfirmDialog
          title={`Issue ${document.document_number || document.type}?`}
          message="An issued document can no longer be edited or deleted: its number, date, client, amounts and lines are fixed. A mistake is corrected with a credit note."
          confirmLabel="Issue"
          onConfirm={() => void issueAndShow(document.id)}
          onCancel={() => setConfirmingIssue(false)}
        />
      )}
      {issueFirst.dialog}
      {repeating && (
        <ScheduleDialog
          title="Repeat Invoice"
          terms={null}
          today={localTodayIso()}
          onSave={repeat}
          onClose={() => setRepeating(false)}
        />
      )}
    </div>
  );
}
