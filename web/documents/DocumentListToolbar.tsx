import { Download, Plus } from "lucide-react";
import { SearchInput } from "../ui/widgets/SearchInput";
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
  csvReady,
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
  /** The whole list is read, so that an export holds every row it shows. */
  csvReady: boolean;
  onCsv: () => void;
  onNew: () => void;
}) {
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 12, marginBottom: 16 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 10, flexWrap: "wrap" }}>
        <SearchInput
          label="Search"
          placeholder={`Search ${type.toLowerCase()}s...`}
          value={search}
          onChange={onSearch}
          clearable
          style={{ width: 320, maxWidth: "100%" }}
        />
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
          disabled={!csvReady || visibleCount === 0}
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
