import { Cell, Legend, Pie, PieChart, ResponsiveContainer, Tooltip } from "recharts";
import { ChartCard } from "./ChartCard";
import { ChartTooltip } from "./ChartTooltip";
import { type StatusCount, statusColour } from "./dashboardFigures";

export function DocumentStatusCard({ counts, symbol }: { counts: StatusCount[]; symbol: string }) {
  return (
    <ChartCard title="Document Status" subtitle="Distribution overview">
      {counts.length === 0 ? (
        <div
          style={{
            height: 240,
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            color: "var(--text-3)",
            fontSize: 13.5,
          }}
        >
          No documents yet
        </div>
      ) : (
        <ResponsiveContainer width="100%" height={240}>
          <PieChart>
            <Pie
              data={counts}
              dataKey="count"
              nameKey="status"
              cx="50%"
              cy="45%"
              innerRadius={50}
              outerRadius={80}
              paddingAngle={3}
              stroke="none"
            >
              {counts.map((entry, index) => (
                <Cell key={entry.status} fill={statusColour(index)} />
              ))}
            </Pie>
            <Tooltip content={<ChartTooltip symbol={symbol} />} />
            <Legend
              verticalAlign="bottom"
              iconType="circle"
              itemSorter={null}
              iconSize={8}
              wrapperStyle={{ fontSize: 11 }}
            />
          </PieChart>
        </ResponsiveContainer>
      )}
    </ChartCard>
  );
}
