import { Trash2 } from "lucide-react";
import { memo } from "react";
import type { Product } from "../data/products";
import { BreakableAmount } from "./BreakableAmount";
import { entryStyle, listStyle } from "./ClientNameField";
import type { FormLine } from "./editorForm";
import { formatMoney } from "./model/formatMoney";
import { lineAmount, readPrice, readQuantity } from "./model/totals";

/**
 * One line of the form, with the product suggestions while it is the active line. The handlers
 * name the line by its key, so they stay the same from one keystroke to the next and a change
 * redraws only the line it touches.
 */
export const LineItemRow = memo(function LineItemRow({
  line,
  symbol,
  showsPrices,
  unitField,
  labourField,
  suggestions,
  onChange,
  onRemove,
  onActivate,
  onLeave,
  onPick,
}: {
  line: FormLine;
  symbol: string;
  showsPrices: boolean;
  unitField: boolean;
  labourField: boolean;
  /** The products offered; empty when the line is not active. */
  suggestions: readonly Product[];
  onChange: (key: string, patch: Partial<FormLine>) => void;
  onRemove: (key: string) => void;
  onActivate: (key: string) => void;
  onLeave: (key: string) => void;
  onPick: (key: string, product: Product) => void;
}) {
  const { key } = line;
  const amount = lineAmount(readPrice(line.price), readQuantity(line.quantity));
  return (
    <div className="line-item">
      <div style={{ position: "relative" }}>
        <input
          className="input"
          aria-label="Description"
          placeholder="Item description or search products..."
          autoComplete="off"
          value={line.name}
          onFocus={() => onActivate(key)}
          onChange={(event) => {
            onActivate(key);
            onChange(key, { name: event.target.value });
          }}
          onBlur={() => onLeave(key)}
        />
        {suggestions.length > 0 && (
          <div role="listbox" aria-label="Products" style={{ ...listStyle, minWidth: 360 }}>
            <div
              style={{
                padding: "6px 12px 4px",
                fontSize: 10,
                fontWeight: 700,
                letterSpacing: 1,
                textTransform: "uppercase",
                color: "var(--text-3)",
              }}
            >
              Products
            </div>
            {suggestions.map((product) => (
              <div
                key={product.id}
                role="option"
                aria-selected={false}
                tabIndex={-1}
                style={{ ...entryStyle, display: "flex", alignItems: "center", gap: 10 }}
                onMouseDown={() => onPick(key, product)}
              >
                <span style={{ flex: 1, fontSize: 13.5, color: "var(--text-1)" }}>
                  {product.name}
                </span>
                {product.sku && (
                  <span className="mono" style={{ fontSize: 11.5, color: "var(--text-3)" }}>
                    {product.sku}
                  </span>
                )}
                <span className="mono" style={{ fontSize: 12.5, color: "var(--text-2)" }}>
                  {formatMoney(product.price, symbol)}
                </span>
              </div>
            ))}
          </div>
        )}
      </div>
      <div>
        {showsPrices && (
          <input
            className="input"
            aria-label="Price"
            type="number"
            step="0.01"
            placeholder={symbol}
            style={{ textAlign: "right", padding: "10px 8px" }}
            value={line.price}
            onChange={(event) => onChange(key, { price: event.target.value })}
          />
        )}
      </div>
      <input
        className="input"
        aria-label="Qty"
        type="number"
        min={1}
        style={{ textAlign: "center", padding: "10px 6px" }}
        value={line.quantity}
        onChange={(event) => onChange(key, { quantity: event.target.value })}
      />
      <div className="line-item-amount mono">
        {showsPrices ? <BreakableAmount text={formatMoney(amount, symbol)} /> : ""}
      </div>
      <button
        type="button"
        className="btn btn-ghost btn-icon line-item-remove"
        aria-label="Remove item"
        onClick={() => onRemove(key)}
      >
        <Trash2 size={15} />
      </button>
      {(unitField || labourField) && (
        <div style={{ gridColumn: "1 / -1", display: "flex", gap: 8 }}>
          {unitField && (
            <input
              className="input"
              aria-label="Unit"
              placeholder="Unit (e.g. EA, m², bag)"
              style={{ maxWidth: 220 }}
              value={line.unit}
              onChange={(event) => onChange(key, { unit: event.target.value })}
            />
          )}
          {labourField && (
            <input
              className="input"
              aria-label="Labour rate / unit"
              type="number"
              step="0.01"
              placeholder="Labour rate / unit"
              style={{ maxWidth: 220 }}
              value={line.labour_rate}
              onChange={(event) => onChange(key, { labour_rate: event.target.value })}
            />
          )}
        </div>
      )}
    </div>
  );
});
