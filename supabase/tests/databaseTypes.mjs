// The page's row types (web/data/database.types.ts) as Supabase's own generator writes them for
// a project: each table's Row, Insert and Update, each function's Args and Returns, in the shape
// that supabase-js's createClient<Database>() takes.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { generateTypescript, sortGeneratorMetadata } from "@supabase/postgrest-typegen/generation";
import { introspect } from "@supabase/postgrest-typegen/introspection";
import pg from "pg";

const here = dirname(fileURLToPath(import.meta.url));

export const TYPES_FILE = join(here, "..", "..", "web", "data", "database.types.ts");
export const REGENERATE_COMMAND = "node supabase/tests/generateTypes.mjs";

const HEADER = `// Generated from supabase/migrations by \`${REGENERATE_COMMAND}\`; do not edit.\n\n`;

/** The types file's text for the migrated database at `connection` (pg's connection options). */
export async function databaseTypes(connection) {
  // The introspection sends its queries at once; a pool runs them side by side.
  const pool = new pg.Pool({ ...connection, max: 4 });
  try {
    const metadata = await introspect(pool, { includedSchemas: ["public"] });
    const types = await generateTypescript(sortGeneratorMetadata(metadata), {
      postgrestVersion: "12",
    });
    return HEADER + types;
  } finally {
    await pool.end();
  }
}
