import { describe, expect, it } from "vitest";
import {
  DEFAULT_FORM,
  formWithStored,
  imageProblem,
  prefixPreview,
  saveProblem,
  sectionOfTab,
  typedPrefix,
} from "./settingsForm";

describe("settings form", () => {
  it.each([
    ["", "", null],
    ["owner@shop.co.zw", "100", null],
    ["owner@shop", "", "Enter a valid business email address"],
    ["owner shop@x.co", "", "Enter a valid business email address"],
    ["", "0", null],
    ["", "100.5", "Tax rate must be between 0 and 100"],
    ["", "-1", "Tax rate must be between 0 and 100"],
    ["", "abc", "Tax rate must be between 0 and 100"],
  ])("email %j and tax rate %j: %s", (email, tax_rate, problem) => {
    expect(saveProblem({ email, tax_rate })).toBe(problem);
  });

  it("refuses a reminder text with a placeholder it cannot fill, naming the stage", () => {
    const payment_reminders = JSON.stringify({
      after_7: { enabled: true, text: "Dear {customer}, {balance} is late" },
    });
    expect(saveProblem({ payment_reminders })).toBe(
      "7 days overdue reminder: Unknown placeholder {customer}",
    );
    expect(saveProblem({ payment_reminders: null })).toBeNull();
  });

  it.each([
    ["image/png", 1024 * 1024, null],
    ["image/jpeg", 2 * 1024 * 1024, "Logo must be 1MB or smaller"],
    ["image/png", 1024 * 1024 + 1, "Logo must be 1MB or smaller"],
    ["image/gif", 10, "Logo must be a PNG or JPG image"],
  ])("a %s logo of %d bytes: %s", (type, size, problem) => {
    expect(imageProblem({ type, size }, "Logo")).toBe(problem);
  });

  it("names the signature in its refusals", () => {
    expect(imageProblem({ type: "image/webp", size: 1 }, "Signature")).toBe(
      "Signature must be a PNG or JPG image",
    );
  });

  it("writes the prefix in capitals, at most six, and previews QQ when empty", () => {
    expect(typedPrefix("inv")).toBe("INV");
    expect(typedPrefix("abcdefgh")).toBe("ABCDEF");
    expect(prefixPreview("INV")).toBe("INV-0001, INV-0042");
    expect(prefixPreview("")).toBe("QQ-0001, QQ-0042");
  });

  it("opens the section the tab names, else the profile", () => {
    expect(sectionOfTab("signature")).toBe("signature");
    expect(sectionOfTab("billing")).toBe("profile");
    expect(sectionOfTab(null)).toBe("profile");
  });

  it("lays every stored column over the defaults, a null one too, with the tax rate as text", () => {
    const form = formWithStored(DEFAULT_FORM, {
      id: "s1",
      business_name: "Green Valley",
      doc_prefix: null,
      tax_rate: 15,
    });
    expect(form).toMatchObject({ id: "s1", business_name: "Green Valley", doc_prefix: null });
    expect(form.tax_rate).toBe("15");
    expect(form.currency_code).toBe("USD");
    expect(formWithStored(DEFAULT_FORM, { tax_rate: null }).tax_rate).toBe("");
    expect(formWithStored(DEFAULT_FORM, null)).toBe(DEFAULT_FORM);
  });
});
