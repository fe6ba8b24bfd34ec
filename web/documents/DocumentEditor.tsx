import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import {
  type BusinessSettings,
  getBusinessSettings,
  saveBusinessSettings,
} from "../data/businessSettings";
import { type Client, listClients } from "../data/clients";
import { createDocument, getDocument, updateDocument } from "../data/documents";
import { listProducts, type Product } from "../data/products";
import { uploadBusinessLogo } from "../data/uploadBusinessLogo";
import { DEFAULT_TEMPLATE_ID } from "../pdf/templateCatalogue";
import { errorMessage } from "../ui/errorMessage";
import { useToast } from "../ui/toasts";
import { withNotice } from "../ui/withNotice";
import { afterNextPaint } from "./afterNextPaint";
import { BrandLogoSection } from "./BrandLogoSection";
import { ClientDetailsSection } from "./ClientDetailsSection";
import { downloadWithNotice, issueWithNotice, printWithNotice } from "./documentActionFlows";
import { EditorHeader } from "./EditorHeader";
import {
  buildDocumentRecord,
  creditNoteForm,
  type EditorForm,
  type FormLine,
  formFromDocument,
  formTotals,
  issuedDocumentChanges,
  logoProblem,
  newEditorForm,
  saveFailureNotice,
  saveProblem,
  templateExtras,
} from "./editorForm";
import { IssuedBanner } from "./IssuedBanner";
import { LineItemsSection } from "./LineItemsSection";
import type { StoredDocument } from "./model/documentRecord";
import { creditNotePath, documentTypeInfo } from "./model/documentTypes";
import { NotesSection } from "./NotesSection";
import { previewDocumentPdf, useUndrawableNotice } from "./output/pdfOutput";
import { PaymentSection } from "./PaymentSection";
import { PreviewPanel } from "./PreviewPanel";
import { PreviewScheduler } from "./previewScheduler";
import { QuoteDetailsSection } from "./QuoteDetailsSection";
import { TaxDiscountSection } from "./TaxDiscountSection";
import { useIssueFirst } from "./useIssueFirst";

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("Could not read the file"));
    reader.readAsDataURL(file);
  });
}

/** The editor at "/create": a new document of `type`, or the stored document `id`. */
export function DocumentEditor() {
  const [params] = useSearchParams();
  const id = params.get("id");
  const typeParam = params.get("type");
  // The invoice a new credit note credits.
  const credits = params.get("credits");
  const navigate = useNavigate();
  const location = useLocation();
  const showToast = useToast();
  const noticeUndrawable = useUndrawableNotice(showToast);

  const [form, setForm] = useState<EditorForm>(() => newEditorForm(typeParam));
  const [clients, setClients] = useState<Client[]>([]);
  const [products, setProducts] = useState<Product[]>([]);
  const [settings, setSettings] = useState<BusinessSettings | null>(null);
  const [settingsAnswered, setSettingsAnswered] = useState(false);
  const [saving, setSaving] = useState(false);
  const [stored, setStored] = useState<StoredDocument | null>(null);
  // A new document stored on its way to being issued, which the address does not name.
  const [createdId, setCreatedId] = useState<string | null>(null);
  // A document or invoice being read fills the form when it answers; until then the form is
  // closed, so that nothing typed is overwritten and the defaults are never saved over it.
  const [formRead, setFormRead] = useState(false);
  const formReady = (id === null && credits === null) || formRead;
  const [preview, setPreview] = useState("");
  const [previewRunning, setPreviewRunning] = useState(false);

  const updateLines = useCallback(
    (update: (lines: FormLine[]) => FormLine[]) =>
      setForm((current) => ({ ...current, lines: update(current.lines) })),
    [],
  );
  const documentId = id ?? createdId;
  const editing = documentId !== null;
  const issued = Boolean(stored?.issued_at);
  // An issued document keeps the currency it was issued in, whatever the settings say now.
  const symbol = (issued && stored?.currency_symbol) || settings?.currency_symbol || "$";
  const templateId = String(settings?.pdf_template || DEFAULT_TEMPLATE_ID);
  const extras = templateExtras(templateId);
  const info = documentTypeInfo(form.type);
  const totals = formTotals(form);
  const record = useMemo(() => buildDocumentRecord(form, settings), [form, settings]);
  // The saved record never carries the number (the backend gives it, an edit keeps it), but
  // what is previewed, printed, downloaded or shared is named and numbered by it. An issued
  // document prints as it was issued, with only what stays open taken from the form.
  const printable = useMemo(() => {
    if (stored === null) return record;
    if (stored.issued_at) return { ...stored, ...issuedDocumentChanges(record) };
    return { ...record, document_number: stored.document_number };
  }, [record, stored]);

  useEffect(() => {
    let current = true;
    setForm(newEditorForm(typeParam));
    setStored(null);
    setCreatedId(null);
    setFormRead(false);
    setSettingsAnswered(false);
    listClients().then(
      (rows) => current && setClients(rows),
      () => {},
    );
    listProducts().then(
      (rows) => current && setProducts(rows),
      () => {},
    );
    getBusinessSettings()
      .catch(() => null)
      .then((loaded) => {
        if (!current) return;
        setSettings(loaded);
        setSettingsAnswered(true);
        const taxRate = loaded?.tax_rate;
        if (
          id === null &&
          credits === null &&
          taxRate !== null &&
          taxRate !== undefined &&
          taxRate !== ""
        )
          setForm((currentForm) => ({ ...currentForm, taxRate: String(taxRate) }));
      });
    if (id === null && credits !== null) {
      getDocument(credits).then(
        (invoice) => {
          if (!current) return;
          setForm(creditNoteForm(invoice));
          setFormRead(true);
        },
        () => current && showToast("Could not load the invoice to credit", "error"),
      );
    }
    if (id !== null) {
      getDocument(id).then(
        (document) => {
          if (!current) return;
          setForm(formFromDocument(document));
          setStored(document);
          setFormRead(true);
        },
        () => current && showToast("Could not load document", "error"),
      );
    }
    return () => {
      current = false;
    };
  }, [id, typeParam, credits, showToast]);

  // The scheduler builds from whatever the form and settings are when its pause has passed.
  const latest = useRef({ printable, settings });
  latest.current = { printable, settings };
  const scheduler = useRef<PreviewScheduler | null>(null);
  useEffect(() => {
    const created = new PreviewScheduler(
      async () => {
        // Building blocks the page, so "Updating..." is drawn before the build starts.
        await afterNextPaint();
        return previewDocumentPdf(latest.current.printable, latest.current.settings ?? {}, {
          onUndrawable: noticeUndrawable,
        });
      },
      {
        onRunning: setPreviewRunning,
        onPreview: setPreview,
        onFailure: (error) => showToast(`Preview failed: ${errorMessage(error)}`, "error"),
      },
    );
    scheduler.current = created;
    return () => created.stop();
  }, [showToast, noticeUndrawable]);

  // Notes are never printed and the client link changes nothing on the page of the PDF.
  const previewKey = JSON.stringify([{ ...printable, notes: null, client_id: null }, settings]);
  useEffect(() => {
    if (settingsAnswered && previewKey) scheduler.current?.schedule();
  }, [previewKey, settingsAnswered]);

  const change = (patch: Partial<EditorForm>) => setForm((current) => ({ ...current, ...patch }));

  const shareClient = clients.find((client) => client.id === form.clientId) ?? {
    name: form.clientName,
    address: form.clientAddress,
  };

  // Opened straight at its address, the editor has no page to go back to: it leaves for the list.
  const leave = () => {
    if (location.key === "default") {
      navigate(documentTypeInfo(form.type).listRoute, { replace: true });
    } else {
      navigate(-1);
    }
  };

  // Set from the first press until a save fails: a press while saving, or after the save while
  // the page is still being left, would otherwise store the document a second time.
  const saveStarted = useRef(false);
  const save = async () => {
    if (saveStarted.current) return;
    const problem = saveProblem(form);
    if (problem) {
      showToast(problem, "error");
      return;
    }
    saveStarted.current = true;
    setSaving(true);
    const saved = await withNotice(
      showToast,
      async () => {
        if (documentId !== null)
          await updateDocument(documentId, issued ? issuedDocumentChanges(record) : record);
        else await createDocument(record);
      },
      {
        done: editing ? "Document updated" : "Document saved",
        failed: (reason) => saveFailureNotice(form, reason),
      },
    );
    if (saved === null) {
      saveStarted.current = false;
      setSaving(false);
      return;
    }
    leave();
  };

  // What is issued is what the form shows, so it is stored first.
  const issueShown = async (): Promise<StoredDocument | null> => {
    const problem = saveProblem(form);
    if (problem) {
      showToast(problem, "error");
      return null;
    }
    const draftId = await withNotice(
      showToast,
      async () => {
        if (documentId !== null) {
          await updateDocument(documentId, record);
          return documentId;
        }
        const created = await createDocument(record);
        setCreatedId(created.id);
        setStored(created);
        return created.id;
      },
      { failed: (reason) => saveFailureNotice(form, reason) },
    );
    if (draftId === null) return null;
    const issuedDocument = await issueWithNotice(draftId, showToast);
    if (issuedDocument) {
      setForm(formFromDocument(issuedDocument));
      setStored(issuedDocument);
    }
    return issuedDocument;
  };
  const issueFirst = useIssueFirst(issueShown);

  const changeTemplate = async (pdfTemplate: string) => {
    const changed = { ...(settings ?? {}), pdf_template: pdfTemplate };
    setSettings(changed);
    await withNotice(showToast, () => saveBusinessSettings(changed), {
      done: `Template changed to ${pdfTemplate}`,
      failed: "Could not save template",
    });
  };

  const uploadLogo = async (file: File) => {
    const problem = logoProblem(file);
    if (problem) {
      showToast(problem, "error");
      return;
    }
    setSaving(true);
    await withNotice(
      showToast,
      async () => {
        const link = await uploadBusinessLogo(file);
        const dataLink = await readAsDataUrl(file);
        const changed = { ...(settings ?? {}), logo_url: link, logo_data_url: dataLink };
        setSettings(changed);
        await saveBusinessSettings(changed);
      },
      { done: "Logo uploaded", failed: "Logo upload failed" },
    );
    setSaving(false);
  };

  return (
    <div className="document-editor">
      <div>
        <EditorHeader
          type={form.type}
          editing={editing}
          saving={saving}
          ready={formReady}
          onType={(type) => change({ type })}
          onBack={leave}
          onSave={() => void save()}
        />
        <div className="document-editor-body">
          <fieldset className="plain-fieldset editor-fields" disabled={!formReady}>
            {issued && stored && (
              <IssuedBanner
                onCredit={
                  stored.type === "Invoice" ? () => navigate(creditNotePath(stored.id)) : null
                }
              />
            )}
            <BrandLogoSection
              settings={settings}
              saving={saving}
              onLogo={(file) => void uploadLogo(file)}
            />
            <ClientDetailsSection
              form={form}
              clients={clients}
              hasSubject={info.hasSubject}
              locked={issued}
              onChange={change}
            />
            {extras.quoteDetails && (
              <QuoteDetailsSection
                form={form}
                templateId={templateId}
                withTransport={extras.transportAndLabour}
                symbol={symbol}
                locked={issued}
                onChange={change}
              />
            )}
            <LineItemsSection
              lines={form.lines}
              products={products}
              symbol={symbol}
              showsPrices={info.showsPrices}
              unitField={extras.unitField}
              labourField={extras.transportAndLabour}
              locked={issued}
              onLines={updateLines}
            />
            {info.showsPrices && (
              <TaxDiscountSection
                form={form}
                totals={totals}
                symbol={symbol}
                locked={issued}
                onChange={change}
              />
            )}
            {info.hasPaymentSection && (
              <PaymentSection form={form} total={totals.total} symbol={symbol} onChange={change} />
            )}
            <NotesSection notes={form.notes} onChange={(notes) => change({ notes })} />
          </fieldset>
        </div>
      </div>
      <fieldset className="plain-fieldset editor-fields" disabled={!formReady}>
        <PreviewPanel
          preview={preview}
          running={previewRunning}
          templateId={templateId}
          record={printable}
          settings={settings}
          client={shareClient}
          onTemplate={(value) => void changeTemplate(value)}
          onPrint={() =>
            issueFirst.deliver(printable, (shown) => printWithNotice(shown, settings, showToast))
          }
          onDownload={() =>
            issueFirst.deliver(printable, (shown) => downloadWithNotice(shown, settings, showToast))
          }
          askBeforeShare={(open) => issueFirst.deliver(printable, open)}
        />
      </fieldset>
      {issueFirst.dialog}
    </div>
  );
}
