import { ArrowRight } from "lucide-react";
import { useNavigate } from "react-router";
import type { RecentDocument } from "../../data/dashboardStats";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import { formatDocumentDate } from "../../documents/model/dates";
import { formatMoney } from "../../documents/model/formatMoney";
import { documentLabel } from "../../documents/rowActions";
import { StatusBadge } from "../../documents/StatusBadge";
import { SkeletonRow } from "../../ui/widgets/SkeletonRow";

export function RecentDocuments({
  documents,
  loading,
  businessCurrency,
}: {
  documents: readonly RecentDocument[];
  loading: boolean;
  businessCurrency: string | null | undefined;
}) {
  const navigate = useNavigate();
  return (
    <div style={{ flex: 1, minWidth: 0 }}>
      <div style={{ display: "flex", alignItems: "center", marginBottom: 12 }}>
        <div
          style={{
            flex: 1,
            fontSize: 13,
            fontWeight: 700,
            textTransform: "uppercase",
            letterSpacing: 0.8,
            color: "var(--text-2)",
          }}
        >
          Recent Documents
        </div>
        <button
          type="button"
          className="btn btn-ghost btn-sm"
          onClick={() => navigate("/quotations")}
        >
          View all
          <ArrowRight size={14} />
        </button>
      </div>
      <div className="card" style={{ overflow: "hidden" }}>
        <table className="data-table">
          <thead>
            <tr>
              <th>Document</th>
              <th>Client</th>
              <th>Date</th>
              <th>Amount</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {loading &&
              Array.from({ length: 5 }, (_, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: identical placeholders
                <SkeletonRow key={index} cells={5} />
              ))}
            {!loading && documents.length === 0 && (
              <tr>
                <td
                  colSpan={5}
                  style={{ textAlign: "center", fontSize: 14, color: "var(--text-3)", padding: 32 }}
                >
                  No documents yet - create your first one
                </td>
              </tr>
            )}
            {!loading &&
              documents.map((document) => (
                <tr
                  key={document.id}
                  style={{ cursor: "pointer" }}
                  onClick={() => navigate(`/document/${document.id}`)}
                >
                  <td>
                    <div style={{ fontWeight: 700, color: "var(--brand)" }}>
                      {documentLabel(document)}
                    </div>
                    <div style={{ fontSize: 11, color: "var(--text-3)" }}>{document.type}</div>
                  </td>
                  <td className="name-cell" title={document.client_name ?? undefined}>
                    {document.client_name}
                  </td>
                  <td>{formatDocumentDate(document.date)}</td>
                  <td className="mono" style={{ fontWeight: 700 }}>
                    {formatMoney(
                      document.total,
                      currencySymbol(currencyOf(document, businessCurrency)),
                    )}
                  </td>
                  <td>
                    <StatusBadge status={document.status} />
                  </td>
                </tr>
              ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
