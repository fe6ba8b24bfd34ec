import { CircleUser, LogOut, Moon, Sun, Zap } from "lucide-react";
import { useEffect, useState } from "react";
import { Link, useLocation, useNavigate } from "react-router";
import { countDocuments } from "../data/documents";
import { getAccountInfo, signOut } from "../data/session";
import { useTheme } from "../ui/theme";
import { COUNTED_TYPES, isNavEntryActive, NAV_SECTIONS } from "./navigation";

function useDocumentCounts(path: string): Record<string, number> {
  const [counts, setCounts] = useState<Record<string, number>>({});
  // Reload on every path change; a failed load keeps the previous counts.
  // biome-ignore lint/correctness/useExhaustiveDependencies: the path is the trigger, not an input
  useEffect(() => {
    countDocuments(Object.keys(COUNTED_TYPES))
      .then((byType) => {
        const byLabel: Record<string, number> = {};
        for (const [type, label] of Object.entries(COUNTED_TYPES))
          byLabel[label] = byType[type] ?? 0;
        setCounts(byLabel);
      })
      .catch(() => {});
  }, [path]);
  return counts;
}

function CountPill({ count }: { count: number }) {
  return (
    <span
      style={{
        background: "rgba(59,130,246,0.15)",
        color: "#60a5fa",
        fontSize: 11,
        fontWeight: 700,
        padding: "2px 8px",
        borderRadius: 999,
        fontFamily: "'JetBrains Mono', monospace",
      }}
    >
      {count}
    </span>
  );
}

export function Sidebar() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { theme, toggleTheme } = useTheme();
  const counts = useDocumentCounts(pathname);
  const [email, setEmail] = useState("");

  useEffect(() => {
    let mounted = true;
    getAccountInfo().then((info) => {
      if (mounted) setEmail(info.email ?? "");
    });
    return () => {
      mounted = false;
    };
  }, []);

  const handleSignOut = () => {
    signOut()
      .catch(() => {
        // Sign-out failures are not shown; the user leaves for the sign-in page anyway.
      })
      .finally(() => navigate("/login"));
  };

  const dark = theme === "dark";

  return (
    <aside className="sidebar">
      <div style={{ padding: "22px 20px 18px", display: "flex", alignItems: "center", gap: 11 }}>
        <div
          style={{
            width: 38,
            height: 38,
            borderRadius: 10,
            background: "linear-gradient(135deg, #f59e0b, #f97316)",
            boxShadow: "0 4px 12px rgba(245,158,11,0.3)",
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            flexShrink: 0,
          }}
        >
          <Zap size={20} color="#0f172a" fill="#0f172a" />
        </div>
        <div>
          <div
            style={{
              color: "#fff",
              fontFamily: "Syne, sans-serif",
              fontWeight: 700,
              fontSize: 16,
              lineHeight: 1.2,
              letterSpacing: "-0.3px",
            }}
          >
            Corvane
          </div>
          <div style={{ color: "var(--sb-muted)", fontSize: 11, letterSpacing: "0.5px" }}>
            Enterprise
          </div>
        </div>
      </div>

      <nav style={{ flex: 1, padding: "0 10px", display: "flex", flexDirection: "column", gap: 4 }}>
        {NAV_SECTIONS.map((section) => (
          <div key={section.label} style={{ display: "flex", flexDirection: "column", gap: 4 }}>
            <div
              style={{
                padding: "14px 10px 6px",
                fontSize: 10,
                fontWeight: 700,
                letterSpacing: "1.4px",
                color: "var(--sb-muted)",
                textTransform: "uppercase",
              }}
            >
              {section.label}
            </div>
            {section.entries.map((entry) => {
              const Icon = entry.icon;
              const active = isNavEntryActive(entry.route, pathname);
              const count = counts[entry.label] ?? 0;
              return (
                <Link
                  key={entry.route}
                  to={entry.route}
                  className={active ? "nav-item active" : "nav-item"}
                  aria-current={active ? "page" : undefined}
                >
                  <Icon size={17} style={{ flexShrink: 0, opacity: 0.85 }} />
                  <span style={{ flex: 1 }}>{entry.label}</span>
                  {count > 0 && <CountPill count={count} />}
                </Link>
              );
            })}
          </div>
        ))}
      </nav>

      <div style={{ padding: "8px 10px 16px", borderTop: "1px solid var(--sb-border)" }}>
        <div
          style={{
            padding: "8px 14px",
            marginBottom: 4,
            display: "flex",
            alignItems: "center",
            gap: 10,
          }}
        >
          {dark ? <Sun size={15} color="#fbbf24" /> : <Moon size={15} color="var(--sb-text)" />}
          <span style={{ flex: 1, fontSize: 13, color: "var(--sb-text)" }}>
            {dark ? "Light Mode" : "Dark Mode"}
          </span>
          <button
            type="button"
            className="theme-toggle"
            aria-label="Toggle theme"
            aria-pressed={dark}
            onClick={toggleTheme}
          />
        </div>
        {email !== "" && (
          <div
            style={{
              padding: "8px 14px",
              marginBottom: 2,
              display: "flex",
              alignItems: "center",
              gap: 8,
            }}
          >
            <CircleUser size={16} color="var(--sb-muted)" style={{ flexShrink: 0 }} />
            <span
              title={email}
              style={{
                fontSize: 12,
                color: "var(--sb-muted)",
                whiteSpace: "nowrap",
                overflow: "hidden",
                textOverflow: "ellipsis",
              }}
            >
              {email}
            </span>
          </div>
        )}
        <button
          type="button"
          className="nav-item"
          style={{ color: "var(--sb-muted)" }}
          onClick={handleSignOut}
        >
          <LogOut size={15} />
          <span>Sign Out</span>
        </button>
      </div>
    </aside>
  );
}
