export const PREVIEW_PAUSE_MS = 700;

export interface PreviewCallbacks {
  /** True when a run starts; false when the newest run has finished, either way. */
  onRunning: (running: boolean) => void;
  onPreview: (link: string) => void;
  onFailure: (error: unknown) => void;
}

/**
 * Rebuilds the preview after a pause in editing. Runs may overlap; each takes a sequence number,
 * and only the newest run's result or failure is reported: an overtaken run is dropped.
 */
export class PreviewScheduler {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private latest = 0;
  private stopped = false;

  constructor(
    private readonly build: () => Promise<string>,
    private readonly callbacks: PreviewCallbacks,
    private readonly pauseMs = PREVIEW_PAUSE_MS,
  ) {}

  /** Starts the pause again; the build runs when it passes without a further change. */
  schedule(): void {
    if (this.stopped) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.run(), this.pauseMs);
  }

  /** Cancels the pending pause and drops whatever is still running (the page is left). */
  stop(): void {
    this.stopped = true;
    clearTimeout(this.timer);
  }

  private run(): void {
    const sequence = ++this.latest;
    const isNewest = () => !this.stopped && sequence === this.latest;
    this.callbacks.onRunning(true);
    this.build().then(
      (link) => {
        if (!isNewest()) return;
        this.callbacks.onPreview(link);
        this.callbacks.onRunning(false);
      },
      (error: unknown) => {
        if (!isNewest()) return;
        this.callbacks.onFailure(error);
        this.callbacks.onRunning(false);
      },
    );
  }
}
