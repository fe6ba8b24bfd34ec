import { type RefObject, useEffect } from "react";

/**
 * Calls `onOutsidePress` when the mouse is pressed anywhere outside `ref` while `active`, or
 * when the window loses the focus: a press inside a frame, such as the PDF preview, never
 * reaches this document, and the window's blur is all it shows of it.
 */
export function useOutsidePress(
  ref: RefObject<HTMLElement | null>,
  active: boolean,
  onOutsidePress: () => void,
): void {
  useEffect(() => {
    if (!active) return;
    const onMouseDown = (event: MouseEvent) => {
      if (ref.current && !ref.current.contains(event.target as Node)) onOutsidePress();
    };
    document.addEventListener("mousedown", onMouseDown);
    window.addEventListener("blur", onOutsidePress);
    return () => {
      document.removeEventListener("mousedown", onMouseDown);
      window.removeEventListener("blur", onOutsidePress);
    };
  }, [ref, active, onOutsidePress]);
}
