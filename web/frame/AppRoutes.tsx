import { Navigate, Route, Routes } from "react-router";
import { LoginPage } from "../pages/LoginPage";
import { AppLayout } from "./AppLayout";
import { PlaceholderPage } from "./PlaceholderPage";
import { SessionGuard } from "./SessionGuard";

const GUARDED_PATHS = [
  "/quotations",
  "/invoices",
  "/delivery-notes",
  "/receipts",
  "/clients",
  "/products",
  "/reports",
  "/settings",
  "/create",
  "/document/:id",
];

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
        <Route index element={<PlaceholderPage />} />
        {GUARDED_PATHS.map((path) => (
          <Route key={path} path={path} element={<PlaceholderPage />} />
        ))}
      </Route>
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
