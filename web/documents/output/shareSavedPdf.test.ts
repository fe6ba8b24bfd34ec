import { describe, expect, test, vi } from "vitest";
import type { DocumentRecord } from "../model/documentRecord";
import { linksReachOthers, shareSavedPdf } from "./shareSavedPdf";

describe("linksReachOthers", () => {
  test.each([
    ["http://127.0.0.1:40551", false],
    ["http://127.8.0.1:80", false],
    ["http://localhost:54321", false],
    ["http://[::1]:54321", false],
    ["https://abcd.supabase.co", true],
    ["http://192.168.1.20:54321", true],
    ["not a url", true],
    [undefined, true],
  ])("%s → %s", (url, reaches) => {
    expect(linksReachOthers(url)).toBe(reaches);
  });
});

describe("shareSavedPdf", () => {
  const document = {
    type: "Invoice",
    document_number: "INV-0001",
    client_name: "Mbare Café",
  } as DocumentRecord;
  const greeting = "Hello Mbare Café, here is your invoice INV-0001 from us:";
  const filePath = "/home/owner/Documents/Invoice-INV-0001.pdf";

  function bridge({ saved = true, attaches = true } = {}) {
    return {
      savePdf: vi.fn(async () =>
        saved
          ? { canceled: false as const, filePath, fileName: "Invoice-INV-0001.pdf" }
          : { canceled: true as const },
      ),
      composeEmail: vi.fn(async () => attaches),
      openExternal: vi.fn(async () => {}),
    };
  }
  const share = (fake: ReturnType<typeof bridge>, channel: "whatsapp" | "email") =>
    shareSavedPdf({
      bridge: fake,
      channel,
      document,
      bytes: new Uint8Array([37, 80, 68, 70]),
      fileName: "Invoice-INV-0001.pdf",
      greeting,
      phone: "+263 77 123 4567",
      email: "accounts@example.co.zw",
    });

  test("e-mail: saves under the download's name and hands the mail program the file", async () => {
    const fake = bridge();
    expect(await share(fake, "email")).toBe(
      "Saved Invoice-INV-0001.pdf and attached it to a new e-mail",
    );
    expect(fake.savePdf).toHaveBeenCalledWith({
      defaultPath: "Invoice-INV-0001.pdf",
      data: new Uint8Array([37, 80, 68, 70]),
    });
    expect(fake.composeEmail).toHaveBeenCalledWith({
      to: "accounts@example.co.zw",
      subject: "Invoice INV-0001",
      body: `${greeting}\nInvoice-INV-0001.pdf`,
      attachment: filePath,
    });
    expect(fake.openExternal).not.toHaveBeenCalled();
  });

  test("e-mail without a way to attach: the message asks the user to attach the file", async () => {
    const fake = bridge({ attaches: false });
    expect(await share(fake, "email")).toBe("Saved Invoice-INV-0001.pdf: attach it to the e-mail");
    const [url] = fake.openExternal.mock.calls[0] as unknown as [string];
    const body = new URL(url).searchParams.get("body");
    expect(url.startsWith("mailto:accounts@example.co.zw?subject=Invoice%20INV-0001&")).toBe(true);
    expect(body).toBe(`${greeting}\nInvoice-INV-0001.pdf\n\n[Attach ${filePath} before sending]`);
  });

  test("WhatsApp: the chat opens with the message and the file's name, never a link", async () => {
    const fake = bridge();
    expect(await share(fake, "whatsapp")).toBe(
      "Saved Invoice-INV-0001.pdf: attach it to the WhatsApp message",
    );
    expect(fake.openExternal).toHaveBeenCalledWith(
      `https://wa.me/263771234567?text=${encodeURIComponent(`${greeting}\nInvoice-INV-0001.pdf`)}`,
    );
  });

  test("a cancelled save opens nothing and says nothing", async () => {
    const fake = bridge({ saved: false });
    expect(await share(fake, "email")).toBeNull();
    expect(await share(fake, "whatsapp")).toBeNull();
    expect(fake.composeEmail).not.toHaveBeenCalled();
    expect(fake.openExternal).not.toHaveBeenCalled();
  });
});
