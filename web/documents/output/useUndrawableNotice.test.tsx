// @vitest-environment happy-dom
import { renderHook } from "@testing-library/react";
import { expect, test, vi } from "vitest";
import { useUndrawableNotice } from "./useUndrawableNotice";

test("tells once per page, however often the preview is rebuilt", () => {
  const showToast = vi.fn();
  const { result, rerender } = renderHook(() => useUndrawableNotice(showToast));
  result.current([]);
  expect(showToast).not.toHaveBeenCalled();
  result.current(["ش", "ر", "ك", "ة", "ا", "ل", "أ", "م", "😀"]);
  rerender();
  result.current(["ش"]);
  result.current(["😀"]);
  expect(showToast.mock.calls).toEqual([
    ["The PDF has no font for ش ر ك ة ا ل أ م …: these characters print as empty boxes.", "info"],
  ]);
});
