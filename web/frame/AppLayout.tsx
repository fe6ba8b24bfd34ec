import { Outlet, useLocation } from "react-router";
import { Header } from "./Header";
import { useRecurringInvoicesOnStart } from "./recurringOnStart";
import { Sidebar } from "./Sidebar";

export function AppLayout() {
  const { pathname } = useLocation();
  useRecurringInvoicesOnStart();
  return (
    <div className="shell">
      <Sidebar />
      <div className="main-area">
        <Header />
        {/* A new key per path recreates the body, so each page fades up into place. */}
        <main key={pathname} className="page-body page-enter">
          <Outlet />
        </main>
      </div>
    </div>
  );
}
