import { Database, HardDriveDownload, HardDriveUpload, Info, Zap } from "lucide-react";
import { FormCard } from "../../ui/widgets/FormCard";

export function DataSection({
  working,
  onExport,
  onImport,
}: {
  working: boolean;
  onExport: () => void;
  onImport: () => void;
}) {
  const row = { display: "flex", justifyContent: "space-between", padding: "10px 0" } as const;
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20, maxWidth: 600 }}>
      <FormCard icon={Info} title="About Corvane Enterprise" subtitle="Powered by Nandel Labs">
        <div style={{ ...row, borderBottom: "1px solid var(--border)", fontSize: 13.5 }}>
          <span style={{ color: "var(--text-2)" }}>Version</span>
          <span style={{ fontFamily: "var(--font-mono)", color: "var(--text-1)" }}>
            {__CORVANE_VERSION__}
          </span>
        </div>
        <div style={{ ...row, fontSize: 13.5 }}>
          <span style={{ color: "var(--text-2)" }}>Developer</span>
          <span style={{ color: "var(--text-1)" }}>Nandel Labs, Harare</span>
        </div>
      </FormCard>
      <FormCard
        icon={Database}
        title="Backup & Restore"
        subtitle="Save all your data to a file, or restore it after reinstalling"
      >
        <div style={{ display: "flex", gap: 12, flexWrap: "wrap" }}>
          <button
            type="button"
            className="btn btn-primary"
            style={{ minWidth: 200 }}
            disabled={working}
            onClick={onExport}
          >
            <HardDriveDownload size={16} />
            {working ? "Working..." : "Export Backup"}
          </button>
          <button
            type="button"
            className="btn btn-outline"
            style={{ minWidth: 200 }}
            disabled={working}
            onClick={onImport}
          >
            <HardDriveUpload size={16} />
            {working ? "Working..." : "Import Backup"}
          </button>
        </div>
        <p style={{ fontSize: 12.5, color: "var(--text-2)", lineHeight: 1.6, margin: "14px 0 0" }}>
          <b>Export</b> saves every document, client and your business settings to a single{" "}
          <code style={{ fontFamily: "var(--font-mono)" }}>.json</code> file. Keep it somewhere
          safe.
          <br />
          <b>Import</b> restores that file into your account — use it after reinstalling the app or
          moving to a new computer.
        </p>
      </FormCard>
      <div
        style={{
          display: "flex",
          gap: 14,
          padding: 20,
          borderRadius: 12,
          background: "var(--glow-accent)",
          border: "1px solid rgba(245,158,11,0.15)",
        }}
      >
        <Zap size={20} color="#f59e0b" style={{ flexShrink: 0 }} />
        <div>
          <div style={{ fontWeight: 700, fontSize: 14, color: "var(--text-1)" }}>
            Secure cloud backup
          </div>
          <div style={{ fontSize: 12.5, color: "var(--text-2)", marginTop: 4, lineHeight: 1.5 }}>
            All your documents and client data are securely backed up in the cloud and sync across
            your devices. Use Backup &amp; Restore above to keep a local copy you can re-import
            anytime.
          </div>
        </div>
      </div>
    </div>
  );
}
