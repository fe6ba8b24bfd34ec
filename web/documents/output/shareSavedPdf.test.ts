import { describe, expect, test, vi } from "vitest";
import { greetingWithLink } from "./shareLinks";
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
  const subject = "Invoice INV-0001";
  const greeting = "Hello Mbare Café, here is your invoice INV-0001 from us:";
  const filePath = "/home/owner/Documents/Invoice-INV-0001.pdf";
  const pdf = new Uint8Array([37, 80, 68, 70]);

  // The desktop's save dialog answers where it saved; a browser's download answers nothing.
  function files({ desktop = true, saved = true } = {}) {
    return {
      savePdf: vi.fn(async (_name: string, bytes: () => Promise<Uint8Array>) => {
        await bytes();
        if (!saved) return { canceled: true as const };
        return desktop
          ? { canceled: false as const, filePath, fileName: "Invoice-INV-0001.pdf" }
          : { canceled: false as const };
      }),
      openLink: vi.fn(),
    };
  }
  const share = (
    fake: ReturnType<typeof files>,
    channel: "whatsapp" | "email",
    composeEmail?: () => Promise<boolean>,
  ) =>
    shareSavedPdf({
      files: fake,
      composeEmail,
      channel,
      subject,
      bytes: async () => pdf,
      fileName: "Invoice-INV-0001.pdf",
      message: greetingWithLink(greeting),
      phone: "+263 77 123 4567",
      email: "accounts@example.co.zw",
    });
  const mailBody = (fake: ReturnType<typeof files>) => {
    const [url] = fake.openLink.mock.calls[0] as [string];
    expect(url.startsWith("mailto:accounts@example.co.zw?subject=Invoice%20INV-0001&")).toBe(true);
    return new URL(url).searchParams.get("body");
  };

  test("desktop e-mail: saves under the download's name and hands the mail program the file", async () => {
    const fake = files();
    const composeEmail = vi.fn(async () => true);
    expect(
      await shareSavedPdf({
        files: fake,
        composeEmail,
        channel: "email",
        subject,
        bytes: async () => pdf,
        fileName: "Invoice-INV-0001.pdf",
        message: greetingWithLink(greeting),
        email: "accounts@example.co.zw",
      }),
    ).toBe("Saved Invoice-INV-0001.pdf and attached it to a new e-mail");
    expect(fake.savePdf).toHaveBeenCalledWith("Invoice-INV-0001.pdf", expect.any(Function));
    expect(composeEmail).toHaveBeenCalledWith({
      to: "accounts@example.co.zw",
      subject: "Invoice INV-0001",
      body: `${greeting}\nInvoice-INV-0001.pdf`,
      attachment: filePath,
    });
    expect(fake.openLink).not.toHaveBeenCalled();
  });

  test.each([
    {
      where: "desktop whose mail program cannot attach",
      fake: () => files(),
      composeEmail: async () => false,
      notice: "Saved Invoice-INV-0001.pdf: attach it to the e-mail",
      request: `[Attach ${filePath} before sending]`,
    },
    {
      where: "plain browser",
      fake: () => files({ desktop: false }),
      composeEmail: undefined,
      notice: "Downloaded Invoice-INV-0001.pdf: attach it to the e-mail",
      request: "[Attach Invoice-INV-0001.pdf from your downloads before sending]",
    },
  ])("e-mail in a $where: the message asks the user to attach the file", async (entry) => {
    const fake = entry.fake();
    expect(await share(fake, "email", entry.composeEmail)).toBe(entry.notice);
    expect(mailBody(fake)).toBe(`${greeting}\nInvoice-INV-0001.pdf\n\n${entry.request}`);
  });

  test.each([
    { where: "desktop", desktop: true, notice: "Saved" },
    { where: "plain browser", desktop: false, notice: "Downloaded" },
  ])(
    "WhatsApp in a $where: the chat opens with the message and the file's name, never a link",
    async ({ desktop, notice }) => {
      const fake = files({ desktop });
      expect(await share(fake, "whatsapp")).toBe(
        `${notice} Invoice-INV-0001.pdf: attach it to the WhatsApp message`,
      );
      expect(fake.openLink).toHaveBeenCalledWith(
        `https://wa.me/263771234567?text=${encodeURIComponent(`${greeting}\nInvoice-INV-0001.pdf`)}`,
      );
    },
  );

  test("a cancelled save opens nothing and says nothing", async () => {
    const fake = files({ saved: false });
    const composeEmail = vi.fn(async () => true);
    expect(await share(fake, "email", composeEmail)).toBeNull();
    expect(await share(fake, "whatsapp")).toBeNull();
    expect(composeEmail).not.toHaveBeenCalled();
    expect(fake.openLink).not.toHaveBeenCalled();
  });
});
