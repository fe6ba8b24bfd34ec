import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { PreviewScheduler } from "./previewScheduler";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function deferred() {
  let resolve!: (link: string) => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<string>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

function setUp() {
  const runs: ReturnType<typeof deferred>[] = [];
  const shown: string[] = [];
  const failures: unknown[] = [];
  const running: boolean[] = [];
  const scheduler = new PreviewScheduler(
    () => {
      const run = deferred();
      runs.push(run);
      return run.promise;
    },
    {
      onRunning: (value) => running.push(value),
      onPreview: (link) => shown.push(link),
      onFailure: (error) => failures.push(error),
    },
  );
  return { scheduler, runs, shown, failures, running };
}

it("builds once after a 700 ms pause, each change restarting the wait", () => {
  const { scheduler, runs } = setUp();
  scheduler.schedule();
  vi.advanceTimersByTime(600);
  scheduler.schedule();
  vi.advanceTimersByTime(699);
  expect(runs).toHaveLength(0);
  vi.advanceTimersByTime(1);
  expect(runs).toHaveLength(1);
});

it("shows only the newest run: an overtaken result or failure is dropped", async () => {
  const { scheduler, runs, shown, failures, running } = setUp();
  scheduler.schedule();
  vi.advanceTimersByTime(700);
  scheduler.schedule();
  vi.advanceTimersByTime(700);
  runs[1]?.resolve("second");
  runs[0]?.reject(new Error("first failed late"));
  await vi.runAllTimersAsync();
  expect(shown).toEqual(["second"]);
  expect(failures).toEqual([]);
  expect(running).toEqual([true, true, false]);

  scheduler.schedule();
  vi.advanceTimersByTime(700);
  runs[2]?.reject(new Error("PDF preview timed out"));
  await vi.runAllTimersAsync();
  expect(failures).toEqual([new Error("PDF preview timed out")]);
  expect(shown).toEqual(["second"]);
});

it("after stop nothing more is built or shown", async () => {
  const { scheduler, runs, shown } = setUp();
  scheduler.schedule();
  vi.advanceTimersByTime(700);
  scheduler.schedule();
  scheduler.stop();
  runs[0]?.resolve("late");
  await vi.runAllTimersAsync();
  expect(runs).toHaveLength(1);
  expect(shown).toEqual([]);
});
