import { ListOrdered, Plus } from "lucide-react";
import { useRef, useState } from "react";
import type { Product } from "../data/products";
import { FormCard } from "../ui/widgets/FormCard";
import { SUGGESTION_CLOSE_DELAY_MS } from "./ClientNameField";
import { applyProduct, type FormLine, newLine, productSuggestions } from "./editorForm";
import { LineItemRow } from "./LineItemRow";

const headStyle = {
  fontSize: 11,
  fontWeight: 700,
  letterSpacing: 0.8,
  textTransform: "uppercase",
  color: "var(--text-3)",
} as const;

export function LineItemsSection({
  lines,
  products,
  symbol,
  showsPrices,
  unitField,
  labourField,
  onLines,
}: {
  lines: readonly FormLine[];
  products: readonly Product[];
  symbol: string;
  showsPrices: boolean;
  unitField: boolean;
  labourField: boolean;
  onLines: (update: (lines: FormLine[]) => FormLine[]) => void;
}) {
  const [activeKey, setActiveKey] = useState<string | null>(null);
  const leaveTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const addLine = () => onLines((current) => [...current, newLine()]);
  const change = (key: string, patch: Partial<FormLine>) =>
    onLines((current) => current.map((line) => (line.key === key ? { ...line, ...patch } : line)));

  return (
    <FormCard
      icon={ListOrdered}
      title="Line Items"
      action={
        <button type="button" className="btn btn-outline btn-sm" onClick={addLine}>
          <Plus size={14} />
          Add Item
        </button>
      }
    >
      {lines.length === 0 ? (
        <button
          type="button"
          className="btn btn-ghost"
          style={{
            width: "100%",
            justifyContent: "center",
            border: "1.5px dashed var(--border-2)",
            padding: 18,
          }}
          onClick={addLine}
        >
          <Plus size={15} />
          Add your first item
        </button>
      ) : (
        <div style={{ display: "grid", gap: 10 }}>
          <div className="line-items-head">
            <span style={headStyle}>Description</span>
            <span style={{ ...headStyle, textAlign: "right" }}>{showsPrices ? "Price" : ""}</span>
            <span style={{ ...headStyle, textAlign: "center" }}>Qty</span>
            <span style={{ ...headStyle, textAlign: "right" }}>{showsPrices ? "Total" : ""}</span>
            <span />
          </div>
          {lines.map((line) => (
            <LineItemRow
              key={line.key}
              line={line}
              symbol={symbol}
              showsPrices={showsPrices}
              unitField={unitField}
              labourField={labourField}
              suggestions={activeKey === line.key ? productSuggestions(products, line.name) : []}
              onChange={(patch) => change(line.key, patch)}
              onRemove={() => onLines((current) => current.filter((row) => row.key !== line.key))}
              onActivate={() => {
                clearTimeout(leaveTimer.current);
                setActiveKey(line.key);
              }}
              onLeave={() => {
                leaveTimer.current = setTimeout(
                  () => setActiveKey((key) => (key === line.key ? null : key)),
                  SUGGESTION_CLOSE_DELAY_MS,
                );
              }}
              onPick={(product) => {
                onLines((current) =>
                  current.map((row) => (row.key === line.key ? applyProduct(row, product) : row)),
                );
                setActiveKey(null);
              }}
            />
          ))}
        </div>
      )}
    </FormCard>
  );
}
