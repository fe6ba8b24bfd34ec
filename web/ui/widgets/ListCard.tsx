import type { ReactNode } from "react";

/** A page's list in its card: a loading line until it has loaded, then `empty` or the list. */
export function ListCard({
  loading,
  empty,
  children,
}: {
  loading: boolean;
  /** What shows instead of the list when it has nothing to show; false when it has rows. */
  empty: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className="card" style={{ overflow: "hidden" }}>
      {loading ? (
        <div style={{ padding: 32, textAlign: "center", color: "var(--text-3)", fontSize: 13.5 }}>
          Loading...
        </div>
      ) : (
        empty || children
      )}
    </div>
  );
}
