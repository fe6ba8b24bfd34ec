/** Longest wait for a frame: a hidden window draws none, and the caller must still go on. */
const FRAME_WAIT_LIMIT_MS = 100;

/**
 * Resolves once the browser has drawn what the page shows now. Work that blocks the page for a
 * while (building a PDF) waits for this first, so that a notice such as "Updating..." set just
 * before it is actually seen.
 */
export function afterNextPaint(): Promise<void> {
  return new Promise((resolve) => {
    const limit = setTimeout(resolve, FRAME_WAIT_LIMIT_MS);
    requestAnimationFrame(() => {
      // The frame callback runs before the paint; the task after it runs once painted.
      setTimeout(() => {
        clearTimeout(limit);
        resolve();
      }, 0);
    });
  });
}
