import { Download, FileText, Loader2, Printer } from "lucide-react";
import type { BusinessSettings } from "../data/businessSettings";
import type { DocumentRecord } from "./model/documentRecord";
import { ShareMenu, TemplatePicker } from "./output/pdfOutput";
import { PdfFrame } from "./PdfFrame";
import type { ShareClient } from "./resolveClient";

/** The editor's right-hand panel: the live PDF with its design picker and delivery buttons. */
export function PreviewPanel({
  preview,
  running,
  templateId,
  record,
  settings,
  client,
  onTemplate,
  onPrint,
  onDownload,
  askBeforeShare,
}: {
  preview: string;
  running: boolean;
  templateId: string;
  record: DocumentRecord;
  settings: BusinessSettings | null;
  client: ShareClient;
  onTemplate: (templateId: string) => void;
  onPrint: () => void;
  onDownload: () => void;
  askBeforeShare: (open: () => void) => void;
}) {
  return (
    <div className="pdf-panel">
      <div
        style={{
          display: "flex",
          alignItems: "center",
          flexWrap: "wrap",
          gap: 4,
          padding: "10px 12px",
          borderBottom: "1px solid var(--border)",
          background: "var(--surface)",
          minHeight: 57,
        }}
      >
        <span
          style={{ fontSize: 13.5, fontWeight: 700, color: "var(--text-1)", whiteSpace: "nowrap" }}
        >
          Live Preview
        </span>
        <TemplatePicker value={templateId} onChange={onTemplate} />
        {running && (
          <span
            style={{
              display: "inline-flex",
              alignItems: "center",
              gap: 6,
              fontSize: 12,
              color: "var(--text-3)",
            }}
          >
            <Loader2 size={13} className="spin" />
            Updating...
          </span>
        )}
        <div style={{ flex: 1 }} />
        <button type="button" className="btn btn-ghost btn-sm" onClick={onPrint}>
          <Printer size={14} />
          Print
        </button>
        <button type="button" className="btn btn-ghost btn-sm" onClick={onDownload}>
          <Download size={14} />
          Download
        </button>
        <ShareMenu
          document={record}
          settings={settings}
          client={client}
          variant="quiet"
          askFirst={askBeforeShare}
        />
      </div>
      {preview ? (
        <PdfFrame title="PDF Preview" src={preview} />
      ) : (
        <div
          style={{
            flex: 1,
            display: "flex",
            flexDirection: "column",
            alignItems: "center",
            justifyContent: "center",
            gap: 12,
            color: "var(--text-3)",
            fontSize: 13.5,
          }}
        >
          <FileText size={40} style={{ opacity: 0.4 }} />
          Preview will appear here
        </div>
      )}
    </div>
  );
}
