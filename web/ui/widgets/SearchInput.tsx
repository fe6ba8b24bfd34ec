import { Search, X } from "lucide-react";
import type { CSSProperties } from "react";

const centredVertically = {
  position: "absolute",
  top: "50%",
  transform: "translateY(-50%)",
} as const;

/** A text field with a search icon inside; with `clearable`, an X empties it while it holds text. */
export function SearchInput({
  label,
  placeholder,
  value,
  onChange,
  clearable = false,
  style,
}: {
  label: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
  clearable?: boolean;
  style?: CSSProperties;
}) {
  return (
    <div style={{ position: "relative", ...style }}>
      <Search size={15} color="var(--text-3)" style={{ ...centredVertically, left: 12 }} />
      <input
        className="input"
        aria-label={label}
        placeholder={placeholder}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        style={{ paddingLeft: 34, paddingRight: clearable ? 34 : undefined }}
      />
      {clearable && value !== "" && (
        <button
          type="button"
          className="btn btn-ghost btn-icon"
          aria-label="Clear search"
          style={{ ...centredVertically, right: 4, width: 26, height: 26 }}
          onClick={() => onChange("")}
        >
          <X size={14} />
        </button>
      )}
    </div>
  );
}
