// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { TEMPLATE_CATALOGUE } from "../../pdf/templateCatalogue";
import { ShareMenu } from "./ShareMenu";
import { TemplatePicker } from "./TemplatePicker";

const uploadDocumentPdf = vi.fn();
const showToast = vi.fn();
vi.mock("../../data/uploadDocumentPdf", () => ({
  uploadDocumentPdf: (...args: unknown[]) => uploadDocumentPdf(...args),
}));
vi.mock("../../ui/toasts", () => ({ useToast: () => showToast }));
vi.mock("../../pdf/pdfDelivery", async (original) => ({
  ...(await original<typeof import("../../pdf/pdfDelivery")>()),
  getDocumentPdfBytes: async () => new Uint8Array([37, 80, 68, 70]),
}));

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.unstubAllGlobals();
});

describe("TemplatePicker", () => {
  test.each([
    [undefined, "Modern"],
    ["no-such-design", "Modern"],
    ["slate", "Slate"],
  ])("with %j shows %s as current", (value, name) => {
    render(<TemplatePicker value={value} onChange={() => {}} />);
    expect(screen.getByTitle("Change PDF template").textContent).toBe(name);
  });

  test("lists every design in order, marks the current one, reports a choice and closes", () => {
    const onChange = vi.fn();
    render(<TemplatePicker value="bold" onChange={onChange} />);
    fireEvent.click(screen.getByTitle("Change PDF template"));
    const options = screen.getAllByRole("option");
    expect(options.map((option) => option.textContent)).toEqual(
      TEMPLATE_CATALOGUE.map((entry) => entry.name),
    );
    expect(screen.getByRole("option", { selected: true }).textContent).toBe("Bold");
    fireEvent.click(screen.getByRole("option", { name: "Board (BLD)" }));
    expect(onChange).toHaveBeenCalledWith("bld");
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  test("a press outside or in a frame closes the dropdown, a press inside does not", () => {
    render(
      <div>
        <span>outside</span>
        <TemplatePicker value="modern" onChange={() => {}} />
      </div>,
    );
    fireEvent.click(screen.getByTitle("Change PDF template"));
    fireEvent.mouseDown(screen.getByText("PDF Template"));
    expect(screen.queryByRole("listbox")).not.toBeNull();
    fireEvent.mouseDown(screen.getByText("outside"));
    expect(screen.queryByRole("listbox")).toBeNull();
    // A press in a frame such as the PDF preview is seen only as the window losing the focus.
    fireEvent.click(screen.getByTitle("Change PDF template"));
    fireEvent.blur(window);
    expect(screen.queryByRole("listbox")).toBeNull();
  });
});

describe("ShareMenu", () => {
  const document = { type: "Invoice", document_number: "QQ-0007", client_name: "Acme Ltd" };
  const settings = { business_name: "Sunrise Hardware" };
  const link = "https://files.example/u/abc-Invoice-QQ-0007.pdf";

  function openMenu(client = { name: "Acme Ltd", phone: "+263 (77) 123-4567", email: "" }) {
    render(<ShareMenu document={document} settings={settings} client={client} />);
    fireEvent.click(screen.getByRole("button", { name: "Share" }));
  }

  test("WhatsApp then Copy Link upload one file and reuse its link", async () => {
    uploadDocumentPdf.mockResolvedValue(link);
    const open = vi.fn();
    const writeText = vi.fn().mockResolvedValue(undefined);
    vi.stubGlobal("open", open);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    openMenu();
    expect(screen.getByText("no email on file")).not.toBeNull();
    fireEvent.click(screen.getByRole("menuitem", { name: /WhatsApp/ }));
    await waitFor(() => expect(open).toHaveBeenCalledTimes(1));
    expect(uploadDocumentPdf).toHaveBeenCalledWith(expect.any(Uint8Array), "Invoice-QQ-0007.pdf");
    const url = new URL(open.mock.calls[0]?.[0]);
    expect(url.pathname).toBe("/263771234567");
    expect(url.searchParams.get("text")).toBe(
      `Hello Acme Ltd, here is your invoice QQ-0007 from Sunrise Hardware:\n${link}`,
    );
    expect(screen.queryByRole("menu")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Share" }));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    await act(async () => {
      fireEvent.click(screen.getByRole("menuitem", { name: /Copy Link/ }));
    });
    expect(writeText).toHaveBeenCalledWith(link);
    expect(uploadDocumentPdf).toHaveBeenCalledTimes(1);
    expect(showToast).toHaveBeenCalledWith("Link copied to clipboard");
    expect(screen.getByRole("menuitem", { name: /Copied!/ })).not.toBeNull();
    act(() => vi.advanceTimersByTime(2000));
    expect(screen.getByRole("menuitem", { name: /Copy Link/ })).not.toBeNull();
    vi.useRealTimers();
  });

  test("a failed upload reports Share failed and opens nothing", async () => {
    uploadDocumentPdf.mockRejectedValue(new Error("storage is full"));
    const open = vi.fn();
    vi.stubGlobal("open", open);
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: /Email/ }));
    await waitFor(() =>
      expect(showToast).toHaveBeenCalledWith("Share failed: storage is full", "error"),
    );
    expect(open).not.toHaveBeenCalled();
  });
  test("inside the desktop the e-mail link goes to the system; a refused clipboard is reported", async () => {
    uploadDocumentPdf.mockResolvedValue(link);
    const openExternal = vi.fn().mockResolvedValue(undefined);
    const open = vi.fn();
    vi.stubGlobal("open", open);
    vi.stubGlobal("corvaneDesktop", { openExternal });
    const writeText = vi.fn().mockRejectedValue(new Error("denied"));
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    openMenu({ name: "Acme Ltd", phone: "", email: "accounts@acme.co.zw" });
    expect(screen.getByText("no number on file")).not.toBeNull();
    fireEvent.click(screen.getByRole("menuitem", { name: /Email/ }));
    await waitFor(() => expect(openExternal).toHaveBeenCalledTimes(1));
    expect(openExternal.mock.calls[0]?.[0]).toMatch(
      /^mailto:accounts@acme\.co\.zw\?subject=Invoice%20QQ-0007&body=Hello%20Acme%20Ltd/,
    );
    expect(open).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole("button", { name: "Share" }));
    fireEvent.click(screen.getByRole("menuitem", { name: /Copy Link/ }));
    await waitFor(() => expect(showToast).toHaveBeenCalledWith("Could not copy link", "error"));
    expect(uploadDocumentPdf).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("menu")).not.toBeNull();
  });
});
