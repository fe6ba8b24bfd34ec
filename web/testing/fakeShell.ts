import type { ShellChannel } from "../ui/desktop/shell/channel";

type Answer = string | string[] | null;

/**
 * A stand-in for the desktop shell that speaks the page-side protocol of
 * shell-protocol.md over an in-memory file system, for the bridge's tests.
 */
export class FakeShell implements ShellChannel {
  onmessage: ((message: string) => void) | null = null;
  readonly files = new Map<string, Uint8Array>();
  readonly dialogs: Array<{ operation: string; args: Record<string, unknown> }> = [];
  readonly opened: string[] = [];
  readonly calls: string[] = [];
  readonly listeners = new Map<number, string>();
  dialogAnswers: Answer[] = [];
  failing = new Map<string, string>();
  listenDelay: Promise<void> = Promise.resolve();
  private nextListener = 1;
  readonly tempDir = "/tmp/corvane";

  postMessage(text: string): void {
    const call = JSON.parse(text) as {
      id: number;
      service: string;
      operation: string;
      args: Record<string, unknown>;
    };
    void this.answer(call);
  }

  /** Sends an event to every listening on `event`, as the shell's menu does. */
  emit(event: string, payload: unknown): void {
    for (const [listener, name] of this.listeners) {
      if (name === event) this.send({ type: "event", listener, payload });
    }
  }

  text(path: string): string | undefined {
    const bytes = this.files.get(path);
    return bytes && new TextDecoder().decode(bytes);
  }

  private send(message: object): void {
    this.onmessage?.(JSON.stringify(message));
  }

  private async answer(call: {
    id: number;
    service: string;
    operation: string;
    args: Record<string, unknown>;
  }) {
    await Promise.resolve();
    const key = `${call.service}.${call.operation}`;
    this.calls.push(key);
    const failure = this.failing.get(key);
    if (failure) {
      this.send({ type: "error", id: call.id, message: failure });
      return;
    }
    try {
      this.send({ type: "result", id: call.id, value: await this.run(key, call.args) });
    } catch (error) {
      this.send({ type: "error", id: call.id, message: (error as Error).message });
    }
  }

  private async run(key: string, args: Record<string, unknown>): Promise<unknown> {
    switch (key) {
      case "dialog.save":
      case "dialog.open":
        this.dialogs.push({ operation: key, args });
        return this.dialogAnswers.shift() ?? null;
      case "fs.writeFile": {
        const path =
          args.baseDir === "temp" ? `${this.tempDir}/${String(args.path)}` : String(args.path);
        this.files.set(
          path,
          Uint8Array.from(atob(String(args.data)), (c) => c.charCodeAt(0)),
        );
        return null;
      }
      case "fs.writeTextFile":
        this.files.set(String(args.path), new TextEncoder().encode(String(args.contents)));
        return null;
      case "fs.readTextFile": {
        const bytes = this.files.get(String(args.path));
        if (!bytes) throw new Error(`No such file: ${String(args.path)}`);
        return new TextDecoder().decode(bytes);
      }
      case "path.tempDir":
        return this.tempDir;
      case "path.join":
        return (args.parts as string[]).join("/");
      case "opener.openPath":
        this.opened.push(String(args.path));
        return null;
      case "opener.openUrl":
        if (!/^(https?|mailto|tel):/.test(String(args.url))) throw new Error("URL not allowed");
        this.opened.push(String(args.url));
        return null;
      case "event.listen": {
        await this.listenDelay;
        const listener = this.nextListener++;
        this.listeners.set(listener, String(args.event));
        return { listener };
      }
      case "event.unlisten":
        this.listeners.delete(Number(args.listener));
        return null;
      default:
        throw new Error(`Unknown operation ${key}`);
    }
  }
}
