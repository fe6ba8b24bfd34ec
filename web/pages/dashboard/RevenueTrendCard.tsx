import { TrendingUp } from "lucide-react";
import {
  Area,
  AreaChart,
  CartesianGrid,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { currencySymbol } from "../../documents/model/currencies";
import { formatCompactMoney } from "../../documents/model/formatMoney";
import { ChartCard } from "./ChartCard";
import { ChartTooltip } from "./ChartTooltip";
import type { MonthBucket } from "./dashboardFigures";

const AXIS_TICK = { fontSize: 11, fill: "var(--text-3)" };

/** Revenue is plotted in one currency; the subtitle names it, and says when others are left out. */
export function RevenueTrendCard({
  buckets,
  currency,
  othersLeftOut,
}: {
  buckets: MonthBucket[];
  currency: string;
  othersLeftOut: boolean;
}) {
  const symbol = currencySymbol(currency);
  return (
    <ChartCard
      title="Revenue Trend"
      subtitle={
        othersLeftOut
          ? `Last 6 months, invoices in ${currency} only`
          : `Last 6 months, in ${currency}`
      }
      aside={
        <span
          style={{
            display: "inline-flex",
            alignItems: "center",
            gap: 5,
            padding: "4px 10px",
            borderRadius: 999,
            fontSize: 11.5,
            fontWeight: 700,
            color: "var(--success)",
            background: "rgba(16,185,129,0.1)",
          }}
        >
          <TrendingUp size={13} />
          Revenue
        </span>
      }
    >
      <ResponsiveContainer width="100%" height={240}>
        <AreaChart data={buckets} margin={{ top: 5, right: 10, left: 0, bottom: 0 }}>
          <defs>
            <linearGradient id="revenueFill" x1="0" y1="0" x2="0" y2="1">
              <stop offset="5%" stopColor="#3b82f6" stopOpacity={0.15} />
              <stop offset="95%" stopColor="#3b82f6" stopOpacity={0} />
            </linearGradient>
          </defs>
          <CartesianGrid strokeDasharray="3 3" stroke="var(--border)" vertical={false} />
          <XAxis dataKey="label" axisLine={false} tickLine={false} tick={AXIS_TICK} />
          <YAxis
            axisLine={false}
            tickLine={false}
            tick={AXIS_TICK}
            tickFormatter={(value: number) => formatCompactMoney(value, symbol)}
          />
          <Tooltip content={<ChartTooltip symbol={symbol} />} />
          <Area
            type="monotone"
            dataKey="revenue"
            name="revenue"
            stroke="#3b82f6"
            strokeWidth={2.5}
            fill="url(#revenueFill)"
            dot={{ r: 4, fill: "#3b82f6", stroke: "#fff", strokeWidth: 2 }}
          />
        </AreaChart>
      </ResponsiveContainer>
    </ChartCard>
  );
}
