import { Users } from "lucide-react";
import type { TopClient } from "../../data/reportFigures";
import { formatMoney } from "../../documents/model/formatMoney";
import { EmptyState } from "../../ui/widgets/EmptyState";
import { SectionHeader } from "../../ui/widgets/SectionHeader";

export function TopClients({ clients, symbol }: { clients: TopClient[]; symbol: string }) {
  return (
    <section aria-label="Top Clients" style={{ minWidth: 0 }}>
      <SectionHeader title="Top Clients" subtitle="By invoiced value in this period" />
      <div className="card" style={{ overflow: "hidden" }}>
        {clients.length === 0 ? (
          <EmptyState icon={Users} title="No data" subtitle="No invoices in this period" />
        ) : (
          <table className="data-table" style={{ minWidth: 0 }}>
            <tbody>
              {clients.map((client, index) => (
                <tr key={client.name}>
                  <td style={{ width: 30, fontWeight: 700, color: "var(--text-3)" }}>
                    {index + 1}
                  </td>
                  <td className="name-cell" style={{ fontWeight: 600 }} title={client.name}>
                    {client.name}
                  </td>
                  <td
                    className="mono"
                    style={{ textAlign: "right", fontWeight: 700, color: "var(--brand)" }}
                  >
                    {formatMoney(client.total, symbol)}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </section>
  );
}
