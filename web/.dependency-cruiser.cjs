// The page's layers, lowest first: documents/model, data, pdf, ui, documents, pages, frame.
// Each may import only from the layers below it (README's layout table says the same);
// testing/ serves tests only.
const SCREENS = "^documents/(?!model/)";

/** A rule that forbids a layer to import from the layers above it. */
function below(name, from, above) {
  return {
    name,
    comment: `${from} imports only from the layers below it`,
    severity: "error",
    from: { path: from },
    to: { path: above },
  };
}

module.exports = {
  forbidden: [
    {
      name: "no-cycle",
      comment: "files that import each other in a circle",
      severity: "error",
      from: {},
      to: { circular: true },
    },
    below("model", "^documents/model/", `^(data|pdf|ui|pages|frame)/|${SCREENS}`),
    below("data", "^data/", `^(pdf|ui|pages|frame)/|${SCREENS}`),
    below("pdf", "^pdf/", `^(ui|pages|frame)/|${SCREENS}`),
    below("ui", "^ui/", `^(pages|frame)/|${SCREENS}`),
    below("documents", SCREENS, "^(pages|frame)/"),
    below("pages", "^pages/", "^frame/"),
    {
      name: "testing-for-tests",
      comment: "testing/ holds helpers for tests; the application never imports them",
      severity: "error",
      from: { pathNot: "\\.test\\.tsx?$|^testing/" },
      to: { path: "^testing/" },
    },
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    exclude: { path: "^(node_modules|dist)/" },
    tsConfig: { fileName: "tsconfig.json" },
    tsPreCompilationDeps: true,
    enhancedResolveOptions: { extensions: [".ts", ".tsx", ".mjs", ".js"] },
  },
};
