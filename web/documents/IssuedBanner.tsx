import { FileMinus, Lock } from "lucide-react";

/** Heads the editor of an issued document: what is fixed, and how a mistake is put right. */
export function IssuedBanner({ onCredit }: { onCredit: (() => void) | null }) {
  return (
    <div
      role="note"
      className="card"
      style={{
        display: "flex",
        alignItems: "center",
        gap: 12,
        padding: "12px 16px",
        background: "var(--glow-brand)",
        fontSize: 13.5,
        color: "var(--text-1)",
      }}
    >
      <Lock size={16} color="var(--brand)" style={{ flexShrink: 0 }} />
      <span style={{ flex: 1 }}>
        Issued documents cannot be changed; make a credit note instead
      </span>
      {onCredit && (
        <button type="button" className="btn btn-outline btn-sm" onClick={onCredit}>
          <FileMinus size={14} />
          Credit
        </button>
      )}
    </div>
  );
}
