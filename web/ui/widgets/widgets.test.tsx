// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Inbox } from "lucide-react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConfirmDialog } from "./ConfirmDialog";
import { EmptyState } from "./EmptyState";
import { Field } from "./Field";
import { LabelledInput } from "./LabelledInput";
import { Modal } from "./Modal";
import { SkeletonRow } from "./SkeletonRow";

afterEach(cleanup);

describe("shared widgets", () => {
  it("ConfirmDialog cancels from the overlay, the X and Cancel; only Delete confirms", () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    const { container } = render(
      <ConfirmDialog
        title="Delete client?"
        message="This cannot be undone."
        onConfirm={onConfirm}
        onCancel={onCancel}
      />,
    );
    const overlay = container.querySelector(".modal-overlay") as HTMLElement;
    fireEvent.click(overlay);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    fireEvent.click(screen.getByRole("alertdialog"));
    fireEvent.click(screen.getByText("This cannot be undone."));
    expect(onCancel).toHaveBeenCalledTimes(3);
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onCancel).toHaveBeenCalledTimes(3);
  });

  it("Field marks a required label, shows an error, and without a label shows no asterisk", () => {
    const { container, rerender } = render(
      <Field label="Client name" required error="Name is required">
        <input />
      </Field>,
    );
    expect(container.querySelector(".label")?.textContent).toBe("Client name*");
    expect(screen.getByText("Name is required")).toBeTruthy();
    rerender(
      <Field required>
        <input />
      </Field>,
    );
    expect(container.querySelector(".label")).toBeNull();
    expect(container.textContent).not.toContain("*");
  });

  it("LabelledInput is named by its label unless given its own name, and reports typed text", () => {
    const onValue = vi.fn();
    const { container } = render(
      <>
        <LabelledInput label="Unit" value="" onValue={onValue} />
        <LabelledInput label="Price ($)" aria-label="Price" required value="" onValue={vi.fn()} />
      </>,
    );
    fireEvent.change(screen.getByRole("textbox", { name: "Unit" }), { target: { value: "kg" } });
    expect(onValue).toHaveBeenCalledWith("kg");
    const price = screen.getByRole("textbox", { name: "Price" }) as HTMLInputElement;
    expect(price.required).toBe(false);
    expect(container.querySelectorAll(".label")[1]?.textContent).toBe("Price ($)*");
  });

  it("Modal with onSubmit is a form named by its title that submits from its action", () => {
    const onSubmit = vi.fn((event: { preventDefault: () => void }) => event.preventDefault());
    const onClose = vi.fn();
    render(
      <Modal
        title="Add Client"
        subtitle="INV-0001 · Acme"
        width={460}
        onClose={onClose}
        onSubmit={onSubmit}
        action={<button type="submit">Save</button>}
      >
        <input aria-label="Name" />
      </Modal>,
    );
    const dialog = screen.getByRole("dialog", { name: "Add Client" });
    expect(dialog.tagName).toBe("FORM");
    expect(screen.getByText("INV-0001 · Acme")).toBeTruthy();
    fireEvent.click(screen.getByRole("textbox", { name: "Name" }));
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSubmit).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
  });

  it("SkeletonRow draws one bar per cell, the first narrower", () => {
    const { container } = render(
      <table>
        <tbody>
          <SkeletonRow cells={7} />
          <SkeletonRow />
        </tbody>
      </table>,
    );
    const [seven, five] = Array.from(container.querySelectorAll("tr"));
    const widths = Array.from(seven?.querySelectorAll<HTMLElement>(".skeleton") ?? []).map(
      (bar) => bar.style.width,
    );
    expect(widths).toEqual(["60%", "80%", "80%", "80%", "80%", "80%", "80%"]);
    expect(five?.querySelectorAll(".skeleton")).toHaveLength(5);
  });

  it("EmptyState shows its action only when it has a label", () => {
    const onAction = vi.fn();
    const { rerender } = render(<EmptyState icon={Inbox} title="No clients" subtitle="Add one" />);
    expect(screen.queryByRole("button")).toBeNull();
    rerender(
      <EmptyState
        icon={Inbox}
        title="No clients"
        subtitle="Add one"
        actionLabel="Add Client"
        onAction={onAction}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Add Client" }));
    expect(onAction).toHaveBeenCalledTimes(1);
  });
});
