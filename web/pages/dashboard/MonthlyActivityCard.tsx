import {
  Bar,
  BarChart,
  CartesianGrid,
  Legend,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { ChartCard } from "./ChartCard";
import { ChartTooltip } from "./ChartTooltip";
import type { MonthBucket } from "./dashboardFigures";

const AXIS_TICK = { fontSize: 11, fill: "var(--text-3)" };

export function MonthlyActivityCard({
  buckets,
  symbol,
}: {
  buckets: MonthBucket[];
  symbol: string;
}) {
  return (
    <ChartCard title="Monthly Activity" subtitle="Quotes vs Invoices created">
      <ResponsiveContainer width="100%" height={200}>
        <BarChart data={buckets} barGap={4} margin={{ top: 5, right: 10, left: 0, bottom: 0 }}>
          <CartesianGrid strokeDasharray="3 3" stroke="var(--border)" vertical={false} />
          <XAxis dataKey="label" axisLine={false} tickLine={false} tick={AXIS_TICK} />
          <YAxis axisLine={false} tickLine={false} tick={AXIS_TICK} allowDecimals={false} />
          <Tooltip
            content={<ChartTooltip symbol={symbol} />}
            cursor={{ fill: "var(--surface-2)" }}
          />
          <Legend
            verticalAlign="top"
            align="right"
            iconType="circle"
            itemSorter={null}
            iconSize={8}
            wrapperStyle={{ fontSize: 11, paddingBottom: 8 }}
          />
          <Bar dataKey="quotes" name="Quotes" fill="#3b82f6" radius={[4, 4, 0, 0]} />
          <Bar dataKey="invoices" name="Invoices" fill="#10b981" radius={[4, 4, 0, 0]} />
        </BarChart>
      </ResponsiveContainer>
    </ChartCard>
  );
}
