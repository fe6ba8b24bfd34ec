// @vitest-environment happy-dom
import { act, renderHook, waitFor } from "@testing-library/react";
import { expect, test, vi } from "vitest";
import { useLoad } from "./useLoad";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

test("an answer that arrives after a newer load began is dropped, whatever order they finish in", async () => {
  const answers = { a: deferred<string>(), b: deferred<string>() };
  const loaded = vi.fn();
  const { result, rerender } = renderHook(
    ({ key }: { key: "a" | "b" }) => useLoad(() => answers[key].promise, { loaded }, [key]),
    { initialProps: { key: "a" as "a" | "b" } },
  );
  rerender({ key: "b" });
  await act(async () => answers.b.resolve("b"));
  await act(async () => answers.a.resolve("a"));
  expect(loaded.mock.calls).toEqual([["b"]]);
  expect(result.current).toBe(false);
});

test("a failure reaches its handler and ends the loading; nothing reaches a page that was left", async () => {
  const failed = vi.fn();
  const loaded = vi.fn();
  const { result } = renderHook(() =>
    useLoad(() => Promise.reject(new Error("offline")), { loaded, failed }, []),
  );
  expect(result.current).toBe(true);
  await waitFor(() => expect(result.current).toBe(false));
  expect(failed).toHaveBeenCalledWith(new Error("offline"));

  const late = deferred<string>();
  const left = renderHook(() => useLoad(() => late.promise, { loaded }, []));
  left.unmount();
  await act(async () => late.resolve("late"));
  expect(loaded).not.toHaveBeenCalled();
});
