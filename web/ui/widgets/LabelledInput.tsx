import type { InputHTMLAttributes } from "react";
import { Field } from "./Field";

/** A text or number input under its label, which also names it unless `aria-label` is given. */
export function LabelledInput({
  label,
  required,
  onValue,
  ...input
}: {
  label: string;
  required?: boolean;
  onValue: (value: string) => void;
} & Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "required">) {
  return (
    <Field label={label} required={required}>
      <input
        className="input"
        aria-label={label}
        {...input}
        onChange={(event) => onValue(event.target.value)}
      />
    </Field>
  );
}
