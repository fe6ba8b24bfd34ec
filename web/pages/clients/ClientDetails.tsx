import { FileSpreadsheet, Mail, MapPin, Pencil, Phone, Trash2 } from "lucide-react";
import type { Client } from "../../data/clients";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import { formatDocumentDate } from "../../documents/model/dates";
import { formatMoney } from "../../documents/model/formatMoney";
import { documentLabel } from "../../documents/rowActions";
import { StatusBadge } from "../../documents/StatusBadge";
import { SectionHeader } from "../../ui/widgets/SectionHeader";
import { ClientAvatar } from "./ClientAvatar";
import type { ClientDocument } from "./clientDocument";
import { clientFigures } from "./clientFigures";
import { FigureTile } from "./FigureTile";

const CONTACT_ICONS = { email: Mail, phone: Phone, address: MapPin } as const;

export function ClientDetails({
  client,
  documents,
  businessCurrency,
  onEdit,
  onDelete,
  onStatement,
}: {
  client: Client;
  documents: ClientDocument[];
  businessCurrency: string | null | undefined;
  onEdit: () => void;
  onDelete: () => void;
  onStatement: () => void;
}) {
  const figures = clientFigures(documents, businessCurrency);
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
      <div className="card" style={{ padding: 24, display: "flex", gap: 18, flexWrap: "wrap" }}>
        <ClientAvatar name={client.name} size={64} filled />
        {/* Starts at 200 px beside the buttons, and breaks a long name or address anywhere. */}
        <div style={{ flex: "1 1 200px", minWidth: 0, overflowWrap: "anywhere" }}>
          <h2
            style={{
              margin: 0,
              fontFamily: "var(--font-display)",
              fontSize: 22,
              color: "var(--text-1)",
            }}
          >
            {client.name}
          </h2>
          {(["email", "phone", "address"] as const).map((key) => {
            const value = client[key];
            if (!value) return null;
            const Icon = CONTACT_ICONS[key];
            return (
              <div
                key={key}
                style={{
                  display: "flex",
                  alignItems: "flex-start",
                  gap: 8,
                  marginTop: 6,
                  fontSize: 13,
                  color: "var(--text-2)",
                  whiteSpace: "pre-line",
                }}
              >
                <Icon size={14} style={{ marginTop: 2, flexShrink: 0 }} />
                {value}
              </div>
            );
          })}
        </div>
        <div style={{ display: "flex", gap: 8, alignItems: "flex-start" }}>
          <button type="button" className="btn btn-outline btn-sm" onClick={onStatement}>
            <FileSpreadsheet size={14} />
            Statement
          </button>
          <button type="button" className="btn btn-outline btn-sm" onClick={onEdit}>
            <Pencil size={14} />
            Edit
          </button>
          <button type="button" className="btn btn-danger btn-sm" onClick={onDelete}>
            <Trash2 size={14} />
            Delete
          </button>
        </div>
      </div>

      <div
        style={{
          display: "grid",
          gridTemplateColumns: "repeat(auto-fit, minmax(140px, 1fr))",
          gap: 12,
        }}
      >
        <FigureTile label="Documents" value={String(figures.documents)} colour="#3b82f6" />
        <FigureTile
          label="Revenue"
          value={figures.revenue.map(({ currency, amount }) =>
            formatMoney(amount, currencySymbol(currency)),
          )}
          colour="var(--success)"
        />
        <FigureTile label="Invoices" value={String(figures.invoices)} colour="#f59e0b" />
        <FigureTile label="Quotes" value={String(figures.quotes)} colour="#8b5cf6" />
      </div>

      <div>
        <SectionHeader title="Documents" subtitle={`${documents.length} total`} />
        <div className="card" style={{ overflow: "hidden" }}>
          {documents.length === 0 ? (
            <div
              style={{ padding: 24, textAlign: "center", fontSize: 13.5, color: "var(--text-3)" }}
            >
              No documents for this client yet
            </div>
          ) : (
            <table className="data-table" aria-label="Client documents">
              <tbody>
                {documents.map((document) => (
                  <tr key={document.id}>
                    <td>
                      <div style={{ fontSize: 11, color: "var(--text-3)" }}>{document.type}</div>
                      <div style={{ fontWeight: 700, color: "var(--brand)" }}>
                        {documentLabel(document)}
                      </div>
                    </td>
                    <td>{formatDocumentDate(document.date)}</td>
                    <td className="mono" style={{ fontWeight: 600 }}>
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
          )}
        </div>
      </div>
    </div>
  );
}
