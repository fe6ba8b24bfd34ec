// @vitest-environment happy-dom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { type ShowToast, ToastProvider, useToast } from "./toasts";

let showToast: ShowToast = () => {};

function Capture() {
  showToast = useToast();
  return null;
}

beforeEach(() => {
  vi.useFakeTimers();
  render(
    <ToastProvider>
      <Capture />
    </ToastProvider>,
  );
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const messages = () => screen.queryAllByRole("status").map((toast) => toast.textContent);

it("stacks notices oldest first, each with its kind, and removes each after 4000 ms", () => {
  act(() => {
    showToast("Saved");
    showToast("Failed to save: offline", "error");
  });
  expect(messages()).toEqual(["Saved", "Failed to save: offline"]);
  const [first, second] = screen.getAllByRole("status");
  expect(first?.className).toBe("toast toast-success");
  expect(second?.className).toBe("toast toast-error");

  act(() => vi.advanceTimersByTime(1000));
  act(() => showToast("Later", "info"));
  act(() => vi.advanceTimersByTime(2999));
  expect(messages()).toHaveLength(3);
  act(() => vi.advanceTimersByTime(1));
  expect(messages()).toEqual(["Later"]);
  act(() => vi.advanceTimersByTime(1000));
  expect(messages()).toEqual([]);
});

it("removes a notice at once with its close button, leaving the others", () => {
  act(() => {
    showToast("One");
    showToast("Two");
  });
  const firstClose = screen.getAllByRole("button", { name: "Close" })[0];
  act(() => firstClose?.click());
  expect(messages()).toEqual(["Two"]);
});
