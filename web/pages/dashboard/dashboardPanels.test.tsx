// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { ChartTooltip } from "./ChartTooltip";
import type { ChecklistFacts } from "./dashboardFigures";
import { GettingStartedPanel } from "./GettingStartedPanel";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

const everythingDone: ChecklistFacts = {
  settings: {
    business_name: "Green Valley",
    address: "Harare",
    logo_url: "https://example.co.zw/logo.png",
    currency_code: "USD",
    tax_rate: 15,
    signature_data_url: "data:image/png;base64,AA",
  },
  productCount: 1,
  clientCount: 1,
  documentCount: 1,
};

const renderPanel = (facts: ChecklistFacts) =>
  render(
    <MemoryRouter>
      <GettingStartedPanel facts={facts} />
    </MemoryRouter>,
  );

describe("getting-started panel", () => {
  it("shows the completion card once every step is done; Dismiss hides it for good", () => {
    renderPanel(everythingDone);
    expect(screen.getByText("You’re all set — Corvane Enterprise is ready to go")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(screen.queryByText(/You’re all set/)).toBeNull();
    expect(localStorage.getItem("cv.getStarted.hidden")).toBe("1");
    cleanup();
    renderPanel({ ...everythingDone, documentCount: 0 });
    expect(screen.queryByText("Get started with Corvane Enterprise")).toBeNull();
  });

  it("shows the checklist while a step is open and any other flag value counts as not hidden", () => {
    localStorage.setItem("cv.getStarted.hidden", "true");
    renderPanel({ ...everythingDone, settings: null });
    expect(screen.getByText("Get started with Corvane Enterprise")).toBeTruthy();
    expect(screen.getByText("Nicely done — 3 of 7 steps complete. Keep going!")).toBeTruthy();
    expect(screen.getByTestId("progress-percent").textContent).toBe("43%");
  });
});

describe("chart tooltip", () => {
  it("writes revenue as money with the page's symbol and other series as numbers", () => {
    render(
      <ChartTooltip
        active
        label="Mar"
        symbol="Z$"
        payload={[
          { name: "revenue", value: 1500, color: "#3b82f6" },
          { name: "Quotes", value: 3, color: "#10b981" },
        ]}
      />,
    );
    expect(screen.getByText("Mar")).toBeTruthy();
    expect(screen.getByText("Z$1,500.00")).toBeTruthy();
    expect(screen.getByText("3")).toBeTruthy();
  });
});
