// Rewrites web/data/database.types.ts from the migrations; run it after changing one. The schema's
// tests fail while the committed file differs from what this writes.
import { writeFileSync } from "node:fs";
import { startCluster } from "./cluster.mjs";
import { databaseTypes, TYPES_FILE } from "./databaseTypes.mjs";
import { createMigratedDatabase } from "./migrated.mjs";

const DATABASE = "corvane_types";

const cluster = startCluster();
try {
  createMigratedDatabase(cluster, DATABASE);
  const types = await databaseTypes({
    host: cluster.socketFolder,
    database: DATABASE,
    user: "postgres",
  });
  writeFileSync(TYPES_FILE, types);
  console.log(`Wrote ${TYPES_FILE}`);
} finally {
  cluster.stop();
}
