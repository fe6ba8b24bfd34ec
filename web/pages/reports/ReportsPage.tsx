import { CircleCheck, Download, FileText, Percent, TriangleAlert } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { type BusinessSettings, getBusinessSettings } from "../../data/businessSettings";
import { listDocuments } from "../../data/documents";
import type { StoredDocument } from "../../documents/model/documentRecord";
import { formatCompactMoney, formatMoney } from "../../documents/model/formatMoney";
import { errorMessage } from "../../ui/errorMessage";
import { downloadCsv } from "../../ui/files";
import { useToast } from "../../ui/toasts";
import { AgedReceivables } from "./AgedReceivables";
import { PeriodSelector } from "./PeriodSelector";
import { ReportFigureCard } from "./ReportFigureCard";
import { reportCsv } from "./reportCsv";
import { type PeriodId, reportFigures } from "./reportFigures";
import { TopClients } from "./TopClients";

export function ReportsPage() {
  const showToast = useToast();
  const [documents, setDocuments] = useState<StoredDocument[]>([]);
  const [settings, setSettings] = useState<BusinessSettings | null>(null);
  const [loading, setLoading] = useState(true);
  const [period, setPeriod] = useState<PeriodId>("this-month");

  useEffect(() => {
    let active = true;
    const settingsLoad = getBusinessSettings().catch(() => null);
    Promise.all([listDocuments(), settingsLoad])
      .then(([loaded, loadedSettings]) => {
        if (!active) return;
        setDocuments(loaded ?? []);
        setSettings(loadedSettings);
      })
      .catch(() => {
        if (!active) return;
        showToast("Could not load report data", "error");
        settingsLoad.then((loadedSettings) => active && setSettings(loadedSettings));
      })
      .finally(() => {
        if (active) setLoading(false);
      });
    return () => {
      active = false;
    };
  }, [showToast]);

  const figures = useMemo(() => reportFigures(documents, period), [documents, period]);
  const symbol = settings?.currency_symbol || "$";

  const exportCsv = async () => {
    try {
      if (await downloadCsv(reportCsv(figures, period), `corvane-report-${period}.csv`)) {
        showToast("Report exported");
      }
    } catch (error) {
      showToast(`Export failed: ${errorMessage(error)}`, "error");
    }
  };

  if (loading) {
    return (
      <div style={{ padding: 40, textAlign: "center", color: "var(--text-3)" }}>
        Loading reports...
      </div>
    );
  }

  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 12, flexWrap: "wrap" }}>
        <PeriodSelector value={period} onChange={setPeriod} />
        <div style={{ flex: 1 }} />
        <button type="button" className="btn btn-outline" onClick={exportCsv}>
          <Download size={15} />
          Export CSV
        </button>
      </div>
      <div
        style={{
          display: "grid",
          gridTemplateColumns: "repeat(auto-fit, minmax(180px, 1fr))",
          gap: 16,
        }}
      >
        <ReportFigureCard
          icon={FileText}
          colour="#3b82f6"
          label="Invoiced"
          value={formatMoney(figures.invoiced, symbol)}
          compactValue={formatCompactMoney(figures.invoiced, symbol)}
        />
        <ReportFigureCard
          icon={CircleCheck}
          colour="var(--success)"
          label="Collected"
          value={formatMoney(figures.collected, symbol)}
          compactValue={formatCompactMoney(figures.collected, symbol)}
        />
        <ReportFigureCard
          icon={Percent}
          colour="#8b5cf6"
          label="VAT Collected"
          value={formatMoney(figures.vat, symbol)}
          compactValue={formatCompactMoney(figures.vat, symbol)}
        />
        <ReportFigureCard
          icon={TriangleAlert}
          colour="var(--danger)"
          label="Outstanding"
          value={formatMoney(figures.outstanding, symbol)}
          compactValue={formatCompactMoney(figures.outstanding, symbol)}
        />
      </div>
      <div
        style={{
          display: "grid",
          gridTemplateColumns: "repeat(auto-fit, minmax(320px, 1fr))",
          gap: 20,
        }}
      >
        <AgedReceivables
          ageing={figures.ageing}
          outstanding={figures.outstanding}
          symbol={symbol}
        />
        <TopClients clients={figures.topClients} symbol={symbol} />
      </div>
    </div>
  );
}
