import type { ReactNode } from "react";
import { Navigate, Route, Routes } from "react-router";
import { LoginPage } from "../pages/LoginPage";
import { AppLayout } from "./AppLayout";
import {
  ClientsPage,
  DashboardPage,
  DocumentEditor,
  DocumentListPage,
  DocumentView,
  ProductsPage,
  RecurringPage,
  ReportsPage,
  SettingsPage,
} from "./lazyPages";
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
