import { useVirtualizer, useWindowVirtualizer, type Virtualizer } from "@tanstack/react-virtual";
import { type RefObject, useLayoutEffect, useState, useSyncExternalStore } from "react";

const NARROW = "(max-width: 900px)";

function watchWidth(onChange: () => void) {
  const query = window.matchMedia(NARROW);
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}

/** Whether the window is narrow enough for cards instead of the table (the style sheet's rule). */
export function useNarrowWindow(): boolean {
  return useSyncExternalStore(watchWidth, () => window.matchMedia(NARROW).matches);
}

/** Which rows of a long list to draw, and the empty space that stands for the rest. */
export interface RowsInView {
  indexes: number[];
  before: number;
  after: number;
  /** Given to each drawn row (with its index in `data-index`), so its real height is used. */
  measure: (row: Element | null) => void;
}

const OVERSCAN = 8;

// Where the list starts within what scrolls, kept up to date as the toolbar above it changes.
function useListTop(list: RefObject<HTMLElement | null>, top: (list: HTMLElement) => number) {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    if (!list.current) return;
    const measured = Math.round(top(list.current));
    if (measured !== offset) setOffset(measured);
  });
  return offset;
}

function inView<Scroller extends Element | Window>(
  virtualizer: Virtualizer<Scroller, Element>,
  offset: number,
): RowsInView {
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  return {
    indexes: items.map((item) => item.index),
    before: first ? first.start - offset : 0,
    after: last ? virtualizer.getTotalSize() - (last.end - offset) : 0,
    measure: virtualizer.measureElement,
  };
}

/** The rows of a list inside the page's own scrolling body (the wide layout) that are in view. */
export function useRowsInPageBody(
  count: number,
  rowHeight: number,
  list: RefObject<HTMLElement | null>,
): RowsInView {
  const scroller = () => list.current?.closest<HTMLElement>(".page-body") ?? null;
  const offset = useListTop(list, (element) => {
    const body = scroller();
    if (!body) return 0;
    return element.getBoundingClientRect().top - body.getBoundingClientRect().top + body.scrollTop;
  });
  const virtualizer = useVirtualizer({
    count,
    estimateSize: () => rowHeight,
    getScrollElement: scroller,
    overscan: OVERSCAN,
    scrollMargin: offset,
  });
  return inView(virtualizer, offset);
}

/** The rows of a list in a page that the window itself scrolls (the narrow layout) in view. */
export function useRowsInWindow(
  count: number,
  rowHeight: number,
  list: RefObject<HTMLElement | null>,
  gap = 0,
): RowsInView {
  const offset = useListTop(
    list,
    (element) => element.getBoundingClientRect().top + window.scrollY,
  );
  const virtualizer = useWindowVirtualizer({
    count,
    gap,
    estimateSize: () => rowHeight,
    overscan: OVERSCAN,
    scrollMargin: offset,
  });
  return inView(virtualizer, offset);
}
