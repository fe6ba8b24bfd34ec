import { describe, expect, test } from "vitest";
import { pdfFileName } from "../../pdf/pdfDelivery";
import {
  greetingWithLink,
  mailSubject,
  mailtoLink,
  shareGreeting,
  whatsappLink,
} from "./shareLinks";

describe("pdfFileName", () => {
  test.each([
    [{ type: "Invoice", document_number: "INV-0007" }, "Invoice-INV-0007.pdf"],
    [{ type: "Receipt" }, "Receipt.pdf"],
    [{ type: "Delivery Note", document_number: "" }, "Delivery Note.pdf"],
    [{ type: "Delivery Note", document_number: "DN-0001" }, "Delivery Note-DN-0001.pdf"],
  ])("%j saves as %s", (document, expected) => {
    expect(pdfFileName(document)).toBe(expected);
  });
});

describe("shareGreeting", () => {
  test.each([
    [
      { type: "Invoice", document_number: "QQ-0007", client_name: "Acme Ltd" },
      { business_name: "Sunrise Hardware" },
      "Hello Acme Ltd, here is your invoice QQ-0007 from Sunrise Hardware:",
    ],
    [{ type: "Delivery Note" }, null, "Hello, here is your delivery note from us:"],
    [{}, { business_name: "" }, "Hello, here is your document from us:"],
  ])("%j with %j", (document, settings, expected) => {
    expect(shareGreeting(document, settings)).toBe(expected);
  });
});

describe("share links", () => {
  const greeting = "Hello Acme Ltd, here is your invoice QQ-0007 from Sunrise Hardware:";
  const link = "https://files.example/u/abc-Invoice-QQ-0007.pdf";
  const message = greetingWithLink(greeting)(link);

  test("WhatsApp keeps only the phone's digits", () => {
    const url = new URL(whatsappLink("+263 (77) 123-4567", message));
    expect(url.origin + url.pathname).toBe("https://wa.me/263771234567");
    expect(url.searchParams.get("text")).toBe(`${greeting}\n${link}`);
  });

  test.each([null, "", "n/a"])(
    "WhatsApp without digits in %j lets the user pick the chat",
    (phone) => {
      const url = whatsappLink(phone, message);
      expect(url.startsWith("https://wa.me/?text=")).toBe(true);
      expect(url).not.toMatch(/[\n ]/);
    },
  );

  test("e-mail carries the subject and the body", () => {
    const url = mailtoLink(
      mailSubject({ type: "Invoice", document_number: "QQ-0007" }),
      "a@acme.zw",
      message,
    );
    expect(url).toBe(
      `mailto:a@acme.zw?subject=Invoice%20QQ-0007&body=${encodeURIComponent(`${greeting}\n${link}`)}`,
    );
  });

  test("e-mail without an address or a number", () => {
    const url = mailtoLink(mailSubject({}), null, greetingWithLink("Hi:")(link));
    expect(url.startsWith("mailto:?subject=Document&body=Hi%3A%0A")).toBe(true);
  });
});
