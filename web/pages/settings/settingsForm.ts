import type { BusinessSettings } from "../../data/businessSettings";
import {
  REMINDER_STAGES,
  readReminderSettings,
  reminderTextProblem,
} from "../../documents/model/paymentReminders";

export const SECTION_IDS = [
  "profile",
  "appearance",
  "templates",
  "signature",
  "documents",
  "reminders",
  "data",
] as const;
export type SectionId = (typeof SECTION_IDS)[number];

export function sectionOfTab(tab: string | null): SectionId {
  return (SECTION_IDS as readonly string[]).includes(tab ?? "") ? (tab as SectionId) : "profile";
}

/** The form: one settings record whose tax rate is held as text. */
export type SettingsForm = BusinessSettings & { tax_rate: string };

export const DEFAULT_FORM: SettingsForm = {
  currency_code: "USD",
  currency_symbol: "$",
  primary_color: "#0A2472",
  pdf_template: "modern",
  doc_prefix: "QQ",
  business_name: "",
  address: "",
  phone: "",
  email: "",
  banking_info: "",
  terms: "",
  logo_url: "",
  logo_data_url: "",
  vat_number: "",
  tax_rate: "",
  signature_data_url: "",
  signature_name: "",
  signature_title: "",
};

/** Every stored column laid over the form, a null one included; the tax rate becomes text. */
export function formWithStored(form: SettingsForm, stored: BusinessSettings | null): SettingsForm {
  if (!stored) return form;
  return {
    ...form,
    ...stored,
    tax_rate:
      stored.tax_rate === null || stored.tax_rate === undefined ? "" : String(stored.tax_rate),
  };
}

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** Why Save refuses the form, or null when it may be sent. */
export function saveProblem(form: {
  email?: unknown;
  tax_rate?: unknown;
  payment_reminders?: unknown;
}): string | null {
  const email = String(form.email ?? "");
  if (email !== "" && !EMAIL.test(email)) return "Enter a valid business email address";
  const taxRate = String(form.tax_rate ?? "");
  if (taxRate !== "") {
    const rate = Number(taxRate);
    if (taxRate.trim() === "" || !Number.isFinite(rate) || rate < 0 || rate > 100) {
      return "Tax rate must be between 0 and 100";
    }
  }
  const reminders = readReminderSettings(form.payment_reminders);
  for (const { id, label } of REMINDER_STAGES) {
    const problem = reminderTextProblem(reminders[id].text);
    if (problem) return `${label} reminder: ${problem}`;
  }
  return null;
}

export const MAX_IMAGE_BYTES = 1024 * 1024;

/** Why an image for the logo or the signature is refused, or null. */
export function imageProblem(
  file: Pick<File, "type" | "size">,
  what: "Logo" | "Signature",
): string | null {
  if (file.type !== "image/png" && file.type !== "image/jpeg") {
    return `${what} must be a PNG or JPG image`;
  }
  if (file.size > MAX_IMAGE_BYTES) return `${what} must be 1MB or smaller`;
  return null;
}

/** The prefix as typed, in capitals and at most six characters. */
export function typedPrefix(text: string): string {
  return text.toUpperCase().slice(0, 6);
}

export function prefixPreview(prefix: string | null | undefined): string {
  const shown = prefix || "QQ";
  return `${shown}-0001, ${shown}-0042`;
}

export function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("The file could not be read"));
    reader.readAsDataURL(file);
  });
}

/** What every section receives: the shared form, its setter and the shared Save. */
export interface SectionProps {
  form: SettingsForm;
  set: (change: Partial<SettingsForm>) => void;
  saving: boolean;
  onSave: () => void;
}

export const text = (value: unknown) =>
  value === null || value === undefined ? "" : String(value);
