import { Download, Plus, Search, X } from "lucide-react";
import { SORT_OPTIONS, type SortKey, STATUS_FILTERS } from "./visibleDocuments";

/** Search, sort, count, "CSV" and "New <type>", with the status chips below. */
export function DocumentListToolbar({
  type,
  search,
  onSearch,
  sort,
  onSort,
  filter,
  onFilter,
  visibleCount,
  onCsv,
  onNew,
}: {
  type: string;
  search: string;
  onSearch: (text: string) => void;
  sort: SortKey;
  onSort: (key: SortKey) => void;
  filter: string;
  onFilter: (chip: string) => void;
  visibleCount: number;
  onCsv: () => void;
  onNew: () => void;
}) {
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 12, marginBottom: 16 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 10, flexWrap: "wrap" }}>
        <div style={{ position: "relative", width: 320, maxWidth: "100%" }}>
          <Search
            size={15}
            color="var(--text-3)"
            style={{ position: "absolute", left: 12, top: "50%", transform: "translateY(-50%)" }}
          />
          <input
            className="input"
            style={{ paddingLeft: 36, paddingRight: 34 }}
            placeholder={`Search ${type.toLowerCase()}s...`}
            aria-label="Search"
            value={search}
            onChange={(event) => onSearch(event.target.value)}
          />
          {search !== "" && (
            <button
              type="button"
              className="btn btn-ghost btn-icon"
              aria-label="Clear search"
              style={{
                position: "absolute",
                right: 4,
                top: "50%",
                transform: "translateY(-50%)",
                width: 26,
                height: 26,
              }}
              onClick={() => onSearch("")}
            >
              <X size={14} />
            </button>
          )}
        </div>
        <select
          className="input"
          aria-label="Sort"
          style={{ width: 190 }}
          value={sort}
          onChange={(event) => onSort(event.target.value as SortKey)}
        >
          {SORT_OPTIONS.map((option) => (
            <option key={option.key} value={option.key}>
              {option.label}
            </option>
          ))}
        </select>
        <div style={{ flex: 1 }} />
        <span style={{ fontSize: 13, color: "var(--text-3)", fontWeight: 600 }}>
          {visibleCount} {type}
          {visibleCount === 1 ? "" : "s"}
        </span>
        <button
          type="button"
          className="btn btn-outline"
          disabled={visibleCount === 0}
          onClick={onCsv}
        >
          <Download size={15} />
          CSV
        </button>
        <button type="button" className="btn btn-primary" onClick={onNew}>
          <Plus size={16} />
          New {type}
        </button>
      </div>
      <div style={{ display: "flex", gap: 8, flexWrap: "wrap" }}>
        {STATUS_FILTERS.map((chip) => {
          const active = chip === filter;
          return (
            <button
              key={chip}
              type="button"
              aria-pressed={active}
              onClick={() => onFilter(chip)}
              style={{
                padding: "5px 14px",
                borderRadius: 999,
                fontSize: 12.5,
                fontWeight: active ? 700 : 500,
                fontFamily: "var(--font-sans)",
                cursor: "pointer",
                background: active ? "var(--brand)" : "transparent",
                color: active ? "#fff" : "var(--text-2)",
                border: `1px solid ${active ? "var(--brand)" : "var(--border)"}`,
                transition: "all 0.15s",
              }}
            >
              {chip}
            </button>
          );
        })}
      </div>
    </div>
  );
}
