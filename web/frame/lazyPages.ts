import { type ComponentType, type LazyExoticComponent, lazy } from "react";

// The pages behind the sign-in are loaded on their own, so that starting the program reads and
// runs only what the sign-in page needs. Once someone is signed in, the layout fetches them all
// while the first page shows (`loadAllPages`), so moving between pages never waits for one.
const PAGE_LOADERS = {
  DashboardPage: () => import("../pages/dashboard/DashboardPage"),
  DocumentListPage: () => import("../documents/DocumentListPage"),
  DocumentEditor: () => import("../documents/DocumentEditor"),
  DocumentView: () => import("../documents/DocumentView"),
  RecurringPage: () => import("../pages/recurring/RecurringPage"),
  ClientsPage: () => import("../pages/clients/ClientsPage"),
  ProductsPage: () => import("../pages/products/ProductsPage"),
  ReportsPage: () => import("../pages/reports/ReportsPage"),
  SettingsPage: () => import("../pages/settings/SettingsPage"),
};

type PageName = keyof typeof PAGE_LOADERS;

function lazyPage<Name extends PageName>(name: Name): LazyExoticComponent<ComponentType> {
  return lazy(async () => {
    const module: Record<string, unknown> = await PAGE_LOADERS[name]();
    return { default: module[name] as ComponentType };
  });
}

export function loadAllPages(): Promise<unknown> {
  return Promise.all(Object.values(PAGE_LOADERS).map((load) => load()));
}

export const DashboardPage = lazyPage("DashboardPage");
export const DocumentListPage = lazyPage("DocumentListPage");
export const DocumentEditor = lazyPage("DocumentEditor");
export const DocumentView = lazyPage("DocumentView");
export const RecurringPage = lazyPage("RecurringPage");
export const ClientsPage = lazyPage("ClientsPage");
export const ProductsPage = lazyPage("ProductsPage");
export const ReportsPage = lazyPage("ReportsPage");
export const SettingsPage = lazyPage("SettingsPage");
