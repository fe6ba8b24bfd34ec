import { Suspense, useEffect } from "react";
import { Outlet, useLocation } from "react-router";
import { Header } from "./Header";
import { loadAllPages } from "./lazyPages";
import { useRecurringInvoicesOnStart } from "./recurringOnStart";
import { Sidebar } from "./Sidebar";

export function AppLayout() {
  const { pathname } = useLocation();
  useRecurringInvoicesOnStart();
  useEffect(() => {
    // A page that fails to load says so through the error screen when it is opened.
    loadAllPages().catch(() => {});
  }, []);
  return (
    <div className="shell">
      <Sidebar />
      <div className="main-area">
        <Header />
        {/* A new key per path recreates the body, so each page fades up into place. */}
        <main key={pathname} className="page-body page-enter">
          <Suspense fallback={null}>
            <Outlet />
          </Suspense>
        </main>
      </div>
    </div>
  );
}
