import { ListOrdered, Plus } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import type { Product } from "../data/products";
import { FormCard } from "../ui/widgets/FormCard";
import { SUGGESTION_CLOSE_DELAY_MS } from "./ClientNameField";
import { applyProduct, type FormLine, newLine, productSuggestions } from "./editorForm";
import { LineItemRow } from "./LineItemRow";

const NO_SUGGESTIONS: readonly Product[] = [];

/**
 * Lines are drawn in groups, and the browser skips the groups off screen. Skipping each line on its
 * own had it check two hundred lines against the screen at every frame, and a grid of two hundred
 * lines was laid out whole at every keystroke: both cost a long invoice a frame per keystroke.
 */
const LINES_PER_GROUP = 10;

function inGroups(lines: readonly FormLine[]): FormLine[][] {
  const groups: FormLine[][] = [];
  for (let start = 0; start < lines.length; start += LINES_PER_GROUP)
    groups.push(lines.slice(start, start + LINES_PER_GROUP));
  return groups;
}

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
  locked = false,
  onLines,
}: {
  lines: readonly FormLine[];
  products: readonly Product[];
  symbol: string;
  showsPrices: boolean;
  unitField: boolean;
  labourField: boolean;
  /** An issued document's lines are shown as they were issued, and cannot be changed. */
  locked?: boolean;
  onLines: (update: (lines: FormLine[]) => FormLine[]) => void;
}) {
  const [activeKey, setActiveKey] = useState<string | null>(null);
  const leaveTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const addLine = () => onLines((current) => [...current, newLine()]);
  const change = useCallback(
    (key: string, patch: Partial<FormLine>) =>
      onLines((current) =>
        current.map((line) => (line.key === key ? { ...line, ...patch } : line)),
      ),
    [onLines],
  );
  const remove = useCallback(
    (key: string) => onLines((current) => current.filter((line) => line.key !== key)),
    [onLines],
  );
  const activate = useCallback((key: string) => {
    clearTimeout(leaveTimer.current);
    setActiveKey(key);
  }, []);
  const leave = useCallback((key: string) => {
    leaveTimer.current = setTimeout(
      () => setActiveKey((active) => (active === key ? null : active)),
      SUGGESTION_CLOSE_DELAY_MS,
    );
  }, []);
  const pick = useCallback(
    (key: string, product: Product) => {
      onLines((current) =>
        current.map((line) => (line.key === key ? applyProduct(line, product) : line)),
      );
      setActiveKey(null);
    },
    [onLines],
  );

  return (
    <FormCard
      icon={ListOrdered}
      title="Line Items"
      action={
        !locked && (
          <button type="button" className="btn btn-outline btn-sm" onClick={addLine}>
            <Plus size={14} />
            Add Item
          </button>
        )
      }
    >
      <fieldset className="plain-fieldset" disabled={locked}>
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
          <div className="line-items">
            <div className="line-items-head">
              <span style={headStyle}>Description</span>
              <span style={{ ...headStyle, textAlign: "right" }}>{showsPrices ? "Price" : ""}</span>
              <span style={{ ...headStyle, textAlign: "center" }}>Qty</span>
              <span style={{ ...headStyle, textAlign: "right" }}>{showsPrices ? "Total" : ""}</span>
              <span />
            </div>
            {inGroups(lines).map((group, index) => (
              <div
                // biome-ignore lint/suspicious/noArrayIndexKey: a group is a place in the list, so adding a line changes only the last
                key={index}
                className={
                  group.some((line) => line.key === activeKey)
                    ? "line-group line-group-open"
                    : "line-group"
                }
              >
                {group.map((line) => (
                  <LineItemRow
                    key={line.key}
                    line={line}
                    symbol={symbol}
                    showsPrices={showsPrices}
                    unitField={unitField}
                    labourField={labourField}
                    suggestions={
                      activeKey === line.key
                        ? productSuggestions(products, line.name)
                        : NO_SUGGESTIONS
                    }
                    onChange={change}
                    onRemove={remove}
                    onActivate={activate}
                    onLeave={leave}
                    onPick={pick}
                  />
                ))}
              </div>
            ))}
          </div>
        )}
      </fieldset>
    </FormCard>
  );
}
