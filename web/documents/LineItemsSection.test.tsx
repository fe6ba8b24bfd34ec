// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useCallback, useState } from "react";
import { afterEach, expect, it, vi } from "vitest";
import { type FormLine, newLine } from "./editorForm";
import { LineItemsSection } from "./LineItemsSection";
import { lineAmount } from "./model/totals";

// Every line works out its amount when it is drawn, so the calls count the lines drawn.
vi.mock("./model/totals", async (original) => {
  const actual = await original<typeof import("./model/totals")>();
  return { ...actual, lineAmount: vi.fn(actual.lineAmount) };
});

afterEach(cleanup);

function Editor({ initial }: { initial: FormLine[] }) {
  const [lines, setLines] = useState(initial);
  const onLines = useCallback(
    (update: (current: FormLine[]) => FormLine[]) => setLines((current) => update(current)),
    [],
  );
  return (
    <LineItemsSection
      lines={lines}
      products={[]}
      symbol="$"
      showsPrices
      unitField={false}
      labourField={false}
      onLines={onLines}
    />
  );
}

it("a keystroke in one line of many redraws that line only, and adding a line draws the new one only", () => {
  const lines = Array.from({ length: 50 }, (_, index) => ({
    ...newLine(),
    name: `Item ${index + 1}`,
    price: "10",
    quantity: "1",
  }));
  render(<Editor initial={lines} />);
  const drawn = vi.mocked(lineAmount);

  drawn.mockClear();
  fireEvent.change(screen.getAllByLabelText("Qty")[20] as HTMLElement, {
    target: { value: "3" },
  });
  expect(drawn).toHaveBeenCalledTimes(1);
  expect(document.querySelectorAll(".line-item-amount")[20]?.textContent).toBe("$30.00");

  drawn.mockClear();
  fireEvent.click(screen.getByRole("button", { name: "Add Item" }));
  expect(drawn).toHaveBeenCalledTimes(1);
  expect(screen.getAllByLabelText("Description")).toHaveLength(51);
});
