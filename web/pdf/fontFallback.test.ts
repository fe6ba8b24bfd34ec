import { describe, expect, test, vi } from "vitest";
import { buildAndRead } from "../testing/pdfBytes";
import { documentOfType, SETTINGS } from "../testing/pdfFixtures";
import { buildDocumentPdf } from "./buildDocumentPdf";
import { FALLBACK_FACES, ROBOTO_COVERAGE } from "./fonts/pdfFaces";
import { mapTexts, splitRuns } from "./fonts/textRuns";
import { previewDocumentPdf } from "./pdfDelivery";

// The first build of a document in Chinese reads a 1.5 MB font, slow on a busy machine.
vi.setConfig({ testTimeout: 60_000 });

// Some designs print names in capitals, so texts are compared in small letters, without spaces.
const squeeze = (text: string) => text.replace(/\s+/g, "").toLowerCase();
const FACES = [{ family: "", coverage: ROBOTO_COVERAGE }, ...FALLBACK_FACES];
// Two designs built from the shared blocks and two with layouts of their own.
const DESIGNS = ["modern", "elegant", "blinds", "orlesk"];

// Every kind of text a business types, each in letters that Roboto lacks.
const WORLDWIDE = {
  document: documentOfType("Invoice", {
    client_name: "王小明",
    client_address: "12 Xiǎomíng Road\nNguyễn Văn Tuấn",
    items: [{ name: "Жуков Ђорђе cement 水泥", price: 10, quantity: 2, unit: "包" }],
  }),
  settings: { ...SETTINGS, business_name: "Ярослав Ґудзь Trading", terms: "付款期限 30 天" },
};

describe.each(DESIGNS)("the %s design", (id) => {
  test("prints names, addresses, items and terms in any of the bundled scripts", async () => {
    const pdf = await buildAndRead(WORLDWIDE.document, { ...WORLDWIDE.settings, pdf_template: id });
    const text = squeeze(pdf.text);
    for (const needle of [
      "王小明",
      "12Xiǎomíng",
      "NguyễnVănTuấn",
      "ЖуковЂорђе",
      "水泥",
      "付款期限30天",
    ])
      expect(text).toContain(squeeze(needle));
    expect(text).toContain(squeeze("ЯрославҐудзьTrading"));
    expect(pdf.fonts).toMatch(/\+NotoSansSC\S*\s+CID TrueType\s+Identity-H\s+yes\s+yes/);
    expect(pdf.fonts).toMatch(/\+NotoSans-(Regular|Bold)\s+CID TrueType\s+Identity-H\s+yes\s+yes/);
  });

  test("embeds only Roboto for a document in Roboto's letters", async () => {
    const document = documentOfType("Invoice", { client_name: "Zoë Müller-Ødegård" });
    const pdf = await buildAndRead(document, { ...SETTINGS, pdf_template: id });
    expect(squeeze(pdf.text)).toContain(squeeze("ZoëMüller-Ødegård"));
    expect(pdf.fonts).not.toMatch(/Noto/);
  });
});

describe("characters that no bundled font draws", () => {
  test.each([
    ["Arabic", "شركة الأمل", ["ش", "ر", "ك", "ة", "ا", "ل", "أ", "م"]],
    ["an emoji with its joiners", "Thandi 👩‍🔧️ Ltd", ["👩", "🔧"]],
    ["none, in Chinese with line breaks", "王\n小明\t", []],
  ])("in %s are named", async (_, name, characters) => {
    const pdf = await buildDocumentPdf(documentOfType("Invoice", { client_name: name }), SETTINGS);
    expect(pdf.undrawable).toEqual(characters);
  });

  test("are told to the preview, and a document without them tells nothing", async () => {
    const told: string[][] = [];
    const onUndrawable = (characters: string[]) => told.push(characters);
    await previewDocumentPdf(WORLDWIDE.document, WORLDWIDE.settings, { onUndrawable });
    expect(told).toEqual([]);
    const arabic = documentOfType("Invoice", { subject: "طلب 5" });
    await previewDocumentPdf(arabic, SETTINGS, { onUndrawable });
    expect(told).toEqual([["ط", "ل", "ب"]]);
  });
});

describe("text runs", () => {
  const runs = (text: string) => splitRuns(text, FACES);

  test.each([
    ["Acme Ltd", "Acme Ltd"],
    ["Xiǎomíng", ["Xi", { text: "ǎ", font: "NotoSans-latin-ext" }, "omíng"]],
    // The space after Chinese stays with it; the Latin after it returns to Roboto.
    ["王小明 Ltd", [{ text: "王小明 ", font: "NotoSansSC" }, "Ltd"]],
    ["Mr 王\n小明", ["Mr ", { text: "王\n小明", font: "NotoSansSC" }]],
    // Undrawable characters stay in the run before them rather than splitting it.
    ["王😀明", [{ text: "王😀明", font: "NotoSansSC" }]],
  ])("%j is drawn as %j", (text, expected) => {
    expect(runs(text)).toEqual(expected);
  });

  test("reach every text of a page: plain, inline, stacks, columns, lists and tables", () => {
    const page = [
      "a",
      { text: "b", bold: true },
      { text: ["c", { text: "d" }] },
      { stack: ["e", { columns: [{ text: "f" }, "g"] }] },
      { ul: ["h"], ol: [{ text: "i" }] },
      { table: { widths: ["*"], body: [["j", { text: "k" }]] }, layout: "noBorders" },
      { canvas: [{ type: "rect" }], image: "logo" },
    ];
    expect(mapTexts(page, (text) => text.toUpperCase())).toEqual([
      "A",
      { text: "B", bold: true },
      { text: ["C", { text: "D" }] },
      { stack: ["E", { columns: [{ text: "F" }, "G"] }] },
      { ul: ["H"], ol: [{ text: "I" }] },
      { table: { widths: ["*"], body: [["J", { text: "K" }]] }, layout: "noBorders" },
      { canvas: [{ type: "rect" }], image: "logo" },
    ]);
  });
});
