import { Construction } from "lucide-react";
import { useLocation } from "react-router";
import { EmptyState } from "../pages/widgets/EmptyState";
import { pageTitle } from "./navigation";

/** Stands in for a page that is not built yet, so that every route of the table exists. */
export function PlaceholderPage() {
  const { pathname } = useLocation();
  const { title } = pageTitle(pathname);
  return (
    <div className="card">
      <EmptyState
        icon={Construction}
        title={title === "Corvane" ? "Coming soon" : title}
        subtitle="This page is not available yet."
      />
    </div>
  );
}
