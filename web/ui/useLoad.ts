import { type DependencyList, useEffect, useRef, useState } from "react";

export interface LoadHandlers<T> {
  loaded?: (value: T) => void;
  failed?: (error: unknown) => void;
}

/**
 * Loads what a page shows when it opens and again whenever `deps` change. A load that the page
 * no longer wants (it was left, or a newer load began) reaches neither handler, so a slow
 * answer never overwrites a newer one; `load` is told whether it is still wanted, for the
 * steps it takes after its first answer. Answers whether a load is under way.
 */
export function useLoad<T>(
  load: (stillWanted: () => boolean) => Promise<T>,
  handlers: LoadHandlers<T>,
  deps: DependencyList,
): boolean {
  const [loading, setLoading] = useState(true);
  // The latest handlers are used without restarting the load when only they change.
  const latest = useRef({ load, handlers });
  latest.current = { load, handlers };

  const start = () => {
    let wanted = true;
    const stillWanted = () => wanted;
    setLoading(true);
    latest.current
      .load(stillWanted)
      .then(
        (value) => {
          if (wanted) latest.current.handlers.loaded?.(value);
        },
        (error: unknown) => {
          if (wanted) latest.current.handlers.failed?.(error);
        },
      )
      .finally(() => {
        if (wanted) setLoading(false);
      });
    return () => {
      wanted = false;
    };
  };
  // biome-ignore lint/correctness/useExhaustiveDependencies: the caller's deps are the trigger
  useEffect(start, deps);

  return loading;
}
