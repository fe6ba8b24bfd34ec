import { Clock, FileText, TrendingUp, TriangleAlert, Users } from "lucide-react";
import { lazy, Suspense, useMemo, useState } from "react";
import { useNavigate } from "react-router";
import {
  type CurrencyTotals,
  type Dashboard,
  type DashboardStats,
  getDashboard,
} from "../../data/dashboardStats";
import { countProducts } from "../../data/products";
import { currencyOf, currencySymbol } from "../../documents/model/currencies";
import { formatCompactMoney, formatMoney } from "../../documents/model/formatMoney";
import { useLoad } from "../../ui/useLoad";
import { greeting, longDate, monthBuckets, statusCounts } from "./dashboardFigures";
import { GettingStartedPanel } from "./GettingStartedPanel";
import { QuickActions } from "./QuickActions";
import { RecentDocuments } from "./RecentDocuments";
import { RemindersDue } from "./RemindersDue";
import { StatCard } from "./StatCard";

// The chart library loads with the first dashboard, not with the sign-in page.
const RevenueTrendCard = lazy(() =>
  import("./RevenueTrendCard").then((module) => ({ default: module.RevenueTrendCard })),
);
const DocumentStatusCard = lazy(() =>
  import("./DocumentStatusCard").then((module) => ({ default: module.DocumentStatusCard })),
);
const MonthlyActivityCard = lazy(() =>
  import("./MonthlyActivityCard").then((module) => ({ default: module.MonthlyActivityCard })),
);

const NO_STATS: DashboardStats = {
  totalQuotes: 0,
  totalInvoices: 0,
  totalClients: 0,
  overdue: 0,
  money: [],
};

interface Loaded {
  dashboard: Dashboard;
  productCount: number;
}

export function DashboardPage() {
  const navigate = useNavigate();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  // A failed load leaves the empty figures; the failure is not announced.
  const loading = useLoad(
    () => Promise.all([getDashboard(), countProducts().catch(() => 0)]),
    { loaded: ([dashboard, productCount]) => setLoaded({ dashboard, productCount }) },
    [],
  );

  const documents = loaded?.dashboard.documents ?? [];
  const documentCount = loaded?.dashboard.documentCount ?? 0;
  const stats = loaded?.dashboard.stats ?? NO_STATS;
  const settings = loaded?.dashboard.settings ?? null;
  // The charts plot the business's own currency, which the figures list first.
  const chartCurrency = currencyOf({}, settings?.currency_code);
  const symbol = currencySymbol(chartCurrency);
  const otherCurrencies = stats.money.length > 1;
  const buckets = useMemo(
    () => monthBuckets(documents, settings?.currency_code),
    [documents, settings?.currency_code],
  );
  const counts = useMemo(() => statusCounts(documents), [documents]);
  // Without loaded figures (still loading, or the load failed) a money card shows a dash.
  const moneyFigures = (pick: (totals: CurrencyTotals) => number) =>
    loading || stats.money.length === 0
      ? [{ value: "---" }]
      : stats.money.map((totals) => ({
          value: formatMoney(pick(totals), currencySymbol(totals.currency)),
          compactValue: formatCompactMoney(pick(totals), currencySymbol(totals.currency)),
        }));
  const now = new Date();
  const shown = (value: string) => (loading ? "---" : value);

  return (
    <div className="stagger-fade" style={{ display: "flex", flexDirection: "column", gap: 24 }}>
      <div>
        <h1
          style={{
            margin: 0,
            fontFamily: "var(--font-display)",
            fontSize: 24,
            fontWeight: 800,
            color: "var(--text-1)",
          }}
        >
          {greeting(now, settings?.business_name)}
        </h1>
        <div style={{ fontSize: 13.5, color: "var(--text-3)", marginTop: 4 }}>
          {longDate(now)} · {documentCount} total documents
        </div>
      </div>

      <RemindersDue documents={loaded?.dashboard.invoices ?? null} settings={settings} />

      {!loading && (
        <GettingStartedPanel
          facts={{
            settings,
            productCount: loaded?.productCount ?? 0,
            clientCount: stats.totalClients,
            documentCount,
          }}
        />
      )}

      <div
        style={{
          display: "grid",
          gridTemplateColumns: "repeat(auto-fit, minmax(180px, 1fr))",
          gap: 14,
        }}
      >
        <StatCard
          icon={TrendingUp}
          colour="var(--success)"
          label="Total Revenue"
          figures={moneyFigures((totals) => totals.revenue)}
          subline="From all invoices"
          highlighted={false}
          onClick={() => navigate("/invoices")}
        />
        <StatCard
          icon={Clock}
          colour="#f59e0b"
          label="Outstanding"
          figures={moneyFigures((totals) => totals.outstanding)}
          subline="Unpaid balances"
          highlighted={!loading && stats.money.some((totals) => totals.outstanding > 0)}
          onClick={() => navigate("/invoices")}
        />
        <StatCard
          icon={FileText}
          colour="#3b82f6"
          label="Quotations"
          figures={[{ value: shown(String(stats.totalQuotes)) }]}
          subline="Total created"
          highlighted={false}
          onClick={() => navigate("/quotations")}
        />
        <StatCard
          icon={Users}
          colour="#8b5cf6"
          label="Clients"
          figures={[{ value: shown(String(stats.totalClients)) }]}
          subline="In your directory"
          highlighted={false}
          onClick={() => navigate("/clients")}
        />
        <StatCard
          icon={TriangleAlert}
          colour="var(--danger)"
          label="Overdue"
          figures={[{ value: shown(String(stats.overdue)) }]}
          subline="Past due date"
          highlighted={!loading && stats.overdue > 0}
          onClick={() => navigate("/invoices")}
        />
      </div>

      <div
        style={{ display: "grid", gridTemplateColumns: "minmax(0, 2fr) minmax(0, 1fr)", gap: 16 }}
      >
        <Suspense fallback={<div className="card" style={{ height: 330 }} />}>
          <RevenueTrendCard
            buckets={buckets}
            currency={chartCurrency}
            othersLeftOut={otherCurrencies}
          />
        </Suspense>
        <Suspense fallback={<div className="card" style={{ height: 330 }} />}>
          <DocumentStatusCard counts={counts} symbol={symbol} />
        </Suspense>
      </div>

      <Suspense fallback={<div className="card" style={{ height: 290 }} />}>
        <MonthlyActivityCard buckets={buckets} symbol={symbol} />
      </Suspense>

      <div style={{ display: "flex", flexWrap: "wrap", gap: 16, alignItems: "flex-start" }}>
        <QuickActions />
        <RecentDocuments
          documents={loaded?.dashboard.recent ?? []}
          loading={loading}
          businessCurrency={settings?.currency_code}
        />
      </div>
    </div>
  );
}
