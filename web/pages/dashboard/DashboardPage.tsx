import { Clock, FileText, TrendingUp, TriangleAlert, Users } from "lucide-react";
import { lazy, Suspense, useEffect, useMemo, useState } from "react";
import { useNavigate } from "react-router";
import { type BusinessSettings, getBusinessSettings } from "../../data/businessSettings";
import { type DashboardStats, getDashboard } from "../../data/dashboardStats";
import { listProducts } from "../../data/products";
import type { StoredDocument } from "../../documents/model/documentRecord";
import { formatCompactMoney, formatMoney } from "../../documents/model/formatMoney";
import { greeting, longDate, monthBuckets, statusCounts } from "./dashboardFigures";
import { GettingStartedPanel } from "./GettingStartedPanel";
import { QuickActions } from "./QuickActions";
import { RecentDocuments } from "./RecentDocuments";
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
  totalRevenue: 0,
  outstanding: 0,
  totalClients: 0,
  overdue: 0,
};

interface Loaded {
  stats: DashboardStats;
  documents: StoredDocument[];
  settings: BusinessSettings | null;
  productCount: number;
}

export function DashboardPage() {
  const navigate = useNavigate();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [loading, setLoading] = useState(true);

  useEffect(() => {
    let active = true;
    Promise.all([
      getDashboard(),
      getBusinessSettings().catch(() => null),
      listProducts().catch(() => []),
    ])
      .then(([{ stats, documents }, settings, products]) => {
        if (active) setLoaded({ stats, documents, settings, productCount: products.length });
      })
      .catch(() => {
        // The page shows its empty figures; the failure is not announced.
      })
      .finally(() => {
        if (active) setLoading(false);
      });
    return () => {
      active = false;
    };
  }, []);

  const documents = loaded?.documents ?? [];
  const stats = loaded?.stats ?? NO_STATS;
  const settings = loaded?.settings ?? null;
  const symbol = settings?.currency_symbol || "$";
  const buckets = useMemo(() => monthBuckets(documents), [documents]);
  const counts = useMemo(() => statusCounts(documents), [documents]);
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
          {longDate(now)} · {documents.length} total documents
        </div>
      </div>

      {!loading && (
        <GettingStartedPanel
          facts={{
            settings,
            productCount: loaded?.productCount ?? 0,
            clientCount: stats.totalClients,
            documentCount: documents.length,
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
          value={shown(formatMoney(stats.totalRevenue, symbol))}
          compactValue={shown(formatCompactMoney(stats.totalRevenue, symbol))}
          subline="From all invoices"
          highlighted={false}
          onClick={() => navigate("/invoices")}
        />
        <StatCard
          icon={Clock}
          colour="#f59e0b"
          label="Outstanding"
          value={shown(formatMoney(stats.outstanding, symbol))}
          compactValue={shown(formatCompactMoney(stats.outstanding, symbol))}
          subline="Unpaid balances"
          highlighted={!loading && stats.outstanding > 0}
          onClick={() => navigate("/invoices")}
        />
        <StatCard
          icon={FileText}
          colour="#3b82f6"
          label="Quotations"
          value={shown(String(stats.totalQuotes))}
          subline="Total created"
          highlighted={false}
          onClick={() => navigate("/quotations")}
        />
        <StatCard
          icon={Users}
          colour="#8b5cf6"
          label="Clients"
          value={shown(String(stats.totalClients))}
          subline="In your directory"
          highlighted={false}
          onClick={() => navigate("/clients")}
        />
        <StatCard
          icon={TriangleAlert}
          colour="var(--danger)"
          label="Overdue"
          value={shown(String(stats.overdue))}
          subline="Past due date"
          highlighted={!loading && stats.overdue > 0}
          onClick={() => navigate("/invoices")}
        />
      </div>

      <div
        style={{ display: "grid", gridTemplateColumns: "minmax(0, 2fr) minmax(0, 1fr)", gap: 16 }}
      >
        <Suspense fallback={<div className="card" style={{ height: 330 }} />}>
          <RevenueTrendCard buckets={buckets} symbol={symbol} />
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
        <RecentDocuments documents={documents.slice(0, 8)} loading={loading} symbol={symbol} />
      </div>
    </div>
  );
}
