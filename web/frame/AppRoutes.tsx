import type { ReactNode } from "react";
import { Navigate, Route, Routes } from "react-router";
import { DocumentEditor } from "../documents/DocumentEditor";
import { DocumentListPage } from "../documents/DocumentListPage";
import { DocumentView } from "../documents/DocumentView";
import { ClientsPage } from "../pages/clients/ClientsPage";
import { DashboardPage } from "../pages/dashboard/DashboardPage";
import { LoginPage } from "../pages/LoginPage";
import { ProductsPage } from "../pages/products/ProductsPage";
import { RecurringPage } from "../pages/recurring/RecurringPage";
import { ReportsPage } from "../pages/reports/ReportsPage";
import { SettingsPage } from "../pages/settings/SettingsPage";
import { AppLayout } from "./AppLayout";
import { SessionGuard } from "./SessionGuard";

const DOCUMENT_PAGES: Record<string, ReactNode> = {
  "/quotations": <DocumentListPage />,
  "/invoices": <DocumentListPage />,
  "/delivery-notes": <DocumentListPage />,
  "/receipts": <DocumentListPage />,
  "/credit-notes": <DocumentListPage />,
  "/recurring": <RecurringPage />,
  "/create": <DocumentEditor />,
  "/document/:id": <DocumentView />,
};

const BUSINESS_PAGES: Record<string, ReactNode> = {
  "/clients": <ClientsPage />,
  "/products": <ProductsPage />,
  "/reports": <ReportsPage />,
  "/settings": <SettingsPage />,
};

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/login" element={<LoginPage />} />
      <Route
        element={
          <SessionGuard>
            <AppLayout />
          </SessionGuard>
        }
      >
        <Route index element={<DashboardPage />} />
        {Object.entries({ ...DOCUMENT_PAGES, ...BUSINESS_PAGES }).map(([path, page]) => (
          <Route key={path} path={path} element={page} />
        ))}
      </Route>
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
