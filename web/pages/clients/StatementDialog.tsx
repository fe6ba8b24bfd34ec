import { Mail, MessageCircle } from "lucide-react";
import { useState } from "react";
import { getBusinessSettings } from "../../data/businessSettings";
import type { Client } from "../../data/clients";
import { listPaymentsOf } from "../../data/paymentsOfDocuments";
import { currencySymbol } from "../../documents/model/currencies";
import {
  type CustomerStatement,
  customerStatement,
  type StatementPayment,
} from "../../documents/model/customerStatement";
import { formatDocumentDate, localTodayIso } from "../../documents/model/dates";
import { formatMoney } from "../../documents/model/formatMoney";
import { type SharedPdf, sharePdf } from "../../documents/output/shareDocument";
import { greetingWithLink } from "../../documents/output/shareLinks";
import type { ShareChannel } from "../../documents/output/shareSavedPdf";
import type { PdfSettings } from "../../pdf/pdfContext";
import { ENTRY_LABELS, getStatementPdfBytes, statementFileName } from "../../pdf/statementPdf";
import { errorMessage } from "../../ui/errorMessage";
import { downloadCsv, files } from "../../ui/files";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { Modal } from "../../ui/widgets/Modal";
import { withNotice } from "../../ui/withNotice";
import type { ClientDocument } from "./clientDocument";
import { currenciesInUse } from "./clientFigures";
import { statementCsv } from "./statementCsv";

/** A client's statement for a period, shown, and kept as a PDF or CSV. */
export function StatementDialog({
  client,
  documents,
  onClose,
}: {
  client: Client;
  documents: ClientDocument[];
  onClose: () => void;
}) {
  const showToast = useToast();
  const today = localTodayIso();
  const [from, setFrom] = useState(`${today.slice(0, 4)}-01-01`);
  const [to, setTo] = useState(today);
  const [payments, setPayments] = useState<StatementPayment[] | null>(null);
  const [settings, setSettings] = useState<PdfSettings>(null);
  const [currency, setCurrency] = useState<string | null>(null);

  useLoad(
    () => {
      const invoiceIds = documents.filter((d) => d.type === "Invoice").map((d) => d.id);
      return Promise.all([listPaymentsOf(invoiceIds), getBusinessSettings().catch(() => null)]);
    },
    {
      loaded: ([loaded, business]) => {
        setPayments(loaded);
        setSettings(business);
      },
      failed: (error) => showToast(`Could not load payments: ${errorMessage(error)}`, "error"),
    },
    [documents],
  );

  const valid = /^\d{4}-\d{2}-\d{2}$/.test(from) && /^\d{4}-\d{2}-\d{2}$/.test(to) && from <= to;
  // A statement is in one currency: a client who deals in several gets one for each.
  const currencies = currenciesInUse(documents, settings?.currency_code);
  const shown = currencies.find((group) => group.currency === currency) ?? currencies[0];
  const statement =
    shown && payments && valid ? customerStatement(shown.documents, payments, { from, to }) : null;
  const symbol = currencySymbol(shown?.currency ?? "");
  const money = (amount: number) => formatMoney(amount, symbol);
  const fileName = (made: CustomerStatement, extension: string) =>
    statementFileName(client.name, made, shown?.currency ?? "", extension);

  const pdfOf = (made: CustomerStatement): SharedPdf => ({
    fileName: fileName(made, "pdf"),
    subject: `Statement ${formatDocumentDate(made.from)} to ${formatDocumentDate(made.to)}`,
    bytes: () =>
      getStatementPdfBytes(made, { clientName: client.name, currencySymbol: symbol }, settings),
  });

  const downloadPdf = async () => {
    if (!statement) return;
    const pdf = pdfOf(statement);
    await withNotice(showToast, () => files().savePdf(pdf.fileName, pdf.bytes), {
      failed: "Could not make the PDF",
    });
  };
  // Sent as a document is: the same channels, the PDF linked or kept here to attach.
  const share = async (channel: ShareChannel) => {
    if (!statement) return;
    const greeting = `Hello ${client.name}, here is your statement from ${settings?.business_name || "us"}:`;
    await withNotice(
      showToast,
      () =>
        sharePdf({ channel, pdf: pdfOf(statement), client, message: greetingWithLink(greeting) }),
      { done: ({ notice }) => notice, failed: "Could not share the statement" },
    );
  };
  const downloadStatementCsv = async () => {
    if (!statement) return;
    if (await downloadCsv(statementCsv(statement), fileName(statement, "csv"))) {
      showToast("Statement exported");
    }
  };

  return (
    <Modal
      title={`Statement for ${client.name}`}
      width={720}
      maxWidth="95vw"
      onClose={onClose}
      action={
        <>
          <button
            type="button"
            className="btn btn-outline"
            disabled={!statement}
            onClick={downloadStatementCsv}
          >
            Download CSV
          </button>
          <button
            type="button"
            className="btn btn-outline"
            disabled={!statement}
            onClick={() => share("whatsapp")}
          >
            <MessageCircle size={15} />
            WhatsApp
          </button>
          <button
            type="button"
            className="btn btn-outline"
            disabled={!statement}
            onClick={() => share("email")}
          >
            <Mail size={15} />
            Email
          </button>
          <button
            type="button"
            className="btn btn-primary"
            disabled={!statement}
            onClick={downloadPdf}
          >
            Download PDF
          </button>
        </>
      }
    >
      <div style={{ display: "flex", gap: 12, marginBottom: 16 }}>
        <label className="label">
          From
          <input
            type="date"
            className="input"
            value={from}
            onChange={(e) => setFrom(e.target.value)}
          />
        </label>
        <label className="label">
          To
          <input type="date" className="input" value={to} onChange={(e) => setTo(e.target.value)} />
        </label>
        {currencies.length > 1 && (
          <label className="label">
            Currency
            <select
              className="input"
              value={shown?.currency}
              onChange={(e) => setCurrency(e.target.value)}
            >
              {currencies.map((group) => (
                <option key={group.currency} value={group.currency}>
                  {group.currency}
                </option>
              ))}
            </select>
          </label>
        )}
      </div>
      {!valid && <div role="alert">The period must start on or before its end.</div>}
      {statement && (
        <div style={{ maxHeight: "50vh", overflowY: "auto" }}>
          <table className="data-table" aria-label="Statement">
            <thead>
              <tr>
                <th>Date</th>
                <th>Details</th>
                <th style={{ textAlign: "right" }}>Debit</th>
                <th style={{ textAlign: "right" }}>Credit</th>
                <th style={{ textAlign: "right" }}>Balance</th>
              </tr>
            </thead>
            <tbody>
              <tr>
                <td>{formatDocumentDate(statement.from)}</td>
                <td>Opening balance</td>
                <td />
                <td />
                <td className="mono" style={{ textAlign: "right" }}>
                  {money(statement.opening)}
                </td>
              </tr>
              {statement.entries.map((entry, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: entries have no identity of their own
                <tr key={index}>
                  <td>{formatDocumentDate(entry.date)}</td>
                  <td>{`${ENTRY_LABELS[entry.kind]} ${entry.reference}`}</td>
                  <td className="mono" style={{ textAlign: "right" }}>
                    {entry.debit ? money(entry.debit) : ""}
                  </td>
                  <td className="mono" style={{ textAlign: "right" }}>
                    {entry.credit ? money(entry.credit) : ""}
                  </td>
                  <td className="mono" style={{ textAlign: "right" }}>
                    {money(entry.balance)}
                  </td>
                </tr>
              ))}
              <tr>
                <td>{formatDocumentDate(statement.to)}</td>
                <td style={{ fontWeight: 700 }}>Closing balance</td>
                <td />
                <td />
                <td className="mono" style={{ textAlign: "right", fontWeight: 700 }}>
                  {money(statement.closing)}
                </td>
              </tr>
            </tbody>
          </table>
          <section
            style={{ display: "flex", gap: 16, marginTop: 12, fontSize: 13 }}
            aria-label="Ageing"
          >
            <span>{`Current ${money(statement.ageing.current)}`}</span>
            <span>{`1-30 days ${money(statement.ageing.days1to30)}`}</span>
            <span>{`31-60 days ${money(statement.ageing.days31to60)}`}</span>
            <span>{`Over 60 days ${money(statement.ageing.over60)}`}</span>
          </section>
        </div>
      )}
    </Modal>
  );
}
