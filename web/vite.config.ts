import { readFileSync } from "node:fs";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { fontCoverage } from "./pdf/fonts/fontCoveragePlugin.ts";

// The hosted backend is named at build time; when both are empty the page uses
// the local backend that its host announces (see data/backendSettings.ts).
const backendUrl = process.env.CORVANE_BACKEND_URL ?? "";
const backendAnonKey = process.env.CORVANE_BACKEND_ANON_KEY ?? "";

// The project's version is stated once, in the top CMakeLists.txt, for the programs and the page.
const cmake = readFileSync(new URL("../CMakeLists.txt", import.meta.url), "utf8");
const version = /project\(corvane VERSION ([\d.]+)/.exec(cmake)?.[1];
if (!version) throw new Error("CMakeLists.txt names no project version");

export default defineConfig({
  plugins: [react(), fontCoverage()],
  define: {
    __CORVANE_BACKEND_URL__: JSON.stringify(backendUrl),
    __CORVANE_BACKEND_ANON_KEY__: JSON.stringify(backendAnonKey),
    __CORVANE_VERSION__: JSON.stringify(version),
  },
  // The PDF worker loads the PDF writer and its fonts on demand, as the page does.
  worker: { format: "es", plugins: () => [fontCoverage()] },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    // The start chunk carries React, the router and the backend client together.
    chunkSizeWarningLimit: 800,
  },
  test: {
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    environment: "node",
    // The backend client needs a WebSocket, which Node.js 20 has only behind this flag.
    execArgv: ["--experimental-websocket"],
    // Tests against the live backend hash passwords and start servers; on a busy two-core
    // machine the default five seconds is not enough for them.
    testTimeout: 30_000,
    hookTimeout: 60_000,
  },
});
