import { CircleCheck, Download, FileText, Percent, TriangleAlert } from "lucide-react";
import { useState } from "react";
import { type BusinessSettings, getBusinessSettings } from "../../data/businessSettings";
import { type CurrencyFigures, emptyReport, getReportFigures } from "../../data/reportFigures";
import { currencySymbol, DEFAULT_CURRENCY } from "../../documents/model/currencies";
import { localTodayIso } from "../../documents/model/dates";
import { formatCompactMoney, formatMoney } from "../../documents/model/formatMoney";
import { downloadCsv } from "../../ui/files";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { PageLoading } from "../../ui/widgets/PageLoading";
import { withNotice } from "../../ui/withNotice";
import { AgedReceivables } from "./AgedReceivables";
import { PeriodSelector } from "./PeriodSelector";
import { ReportFigureCard } from "./ReportFigureCard";
import { reportCsv } from "./reportCsv";
import { type PeriodId, periodBounds } from "./reportPeriods";
import { TopClients } from "./TopClients";

/** The figures of one period, kept together so that an export never mixes two. */
interface PeriodReport {
  period: PeriodId;
  byCurrency: CurrencyFigures[];
}

export function ReportsPage() {
  const showToast = useToast();
  const [settings, setSettings] = useState<BusinessSettings | null>(null);
  const [period, setPeriod] = useState<PeriodId>("this-month");
  const [report, setReport] = useState<PeriodReport | null>(null);

  // A settings failure is silent: the figures are then in the default currency.
  const settingsLoading = useLoad(
    () => getBusinessSettings().catch(() => null),
    { loaded: setSettings },
    [],
  );
  const currency = settings?.currency_code || DEFAULT_CURRENCY;

  // The backend works the figures out; each change of period asks again, and the figures shown
  // stay until the new ones come.
  useLoad(
    async () => {
      if (settingsLoading) return null;
      const now = new Date();
      const { start, end } = periodBounds(period, now);
      const byCurrency = await getReportFigures(
        { start, end, today: localTodayIso(now) },
        currency,
      );
      return { period, byCurrency };
    },
    {
      loaded: (answer) => {
        if (answer) setReport(answer);
      },
      failed: () => {
        showToast("Could not load report data", "error");
        setReport({ period, byCurrency: emptyReport(currency) });
      },
    },
    [period, currency, settingsLoading],
  );

  if (report === null) {
    return <PageLoading text="Loading reports..." />;
  }

  const { byCurrency } = report;
  // While another period's figures are read, the ones shown are dimmed: they are not its own.
  const updating = report.period !== period;
  const shown = { opacity: updating ? 0.55 : 1, transition: "opacity 0.15s" };
  // The charts show the business's own currency; the cards show every currency in use.
  const [{ currency: ownCurrency, figures }] = byCurrency as [CurrencyFigures];
  const symbol = currencySymbol(ownCurrency);

  const exportCsv = () =>
    withNotice(
      showToast,
      () =>
        downloadCsv(reportCsv(byCurrency, report.period), `corvane-report-${report.period}.csv`),
      { done: (kept) => (kept ? "Report exported" : null), failed: "Export failed" },
    );

  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 20 }} aria-busy={updating}>
      <div style={{ display: "flex", alignItems: "center", gap: 12, flexWrap: "wrap" }}>
        <PeriodSelector value={period} onChange={setPeriod} />
        <div style={{ flex: 1 }} />
        <button type="button" className="btn btn-outline" onClick={exportCsv}>
          <Download size={15} />
          Export CSV
        </button>
      </div>
      {byCurrency.map(({ currency, figures: own }) => (
        <section key={currency} aria-label={`Figures in ${currency}`} style={shown}>
          {byCurrency.length > 1 && (
            <div style={{ fontSize: 13, fontWeight: 700, color: "var(--text-2)", marginBottom: 8 }}>
              {currency}
            </div>
          )}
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
              value={formatMoney(own.invoiced, currencySymbol(currency))}
              compactValue={formatCompactMoney(own.invoiced, currencySymbol(currency))}
            />
            <ReportFigureCard
              icon={CircleCheck}
              colour="var(--success)"
              label="Collected"
              value={formatMoney(own.collected, currencySymbol(currency))}
              compactValue={formatCompactMoney(own.collected, currencySymbol(currency))}
            />
            <ReportFigureCard
              icon={Percent}
              colour="#8b5cf6"
              label="VAT Collected"
              value={formatMoney(own.vat, currencySymbol(currency))}
              compactValue={formatCompactMoney(own.vat, currencySymbol(currency))}
            />
            <ReportFigureCard
              icon={TriangleAlert}
              colour="var(--danger)"
              label="Outstanding"
              value={formatMoney(own.outstanding, currencySymbol(currency))}
              compactValue={formatCompactMoney(own.outstanding, currencySymbol(currency))}
            />
          </div>
        </section>
      ))}
      <div
        style={{
          ...shown,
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
        {byCurrency.length > 1 && (
          <div style={{ fontSize: 12.5, color: "var(--text-3)" }}>
            Aged receivables and top clients are in {ownCurrency}, the business's currency.
          </div>
        )}
      </div>
    </div>
  );
}
