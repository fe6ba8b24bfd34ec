// The backend's tables and functions as the client sees them: the schema generated from the
// migrations, except that text columns a check keeps to a few values have those values, and the
// functions which take and answer json say which shape of json both backends read and write.
import type { Frequency } from "../documents/model/recurringDates";
import type { Database as Generated } from "./database.types";

type GeneratedTables = Generated["public"]["Tables"];
type Functions = Generated["public"]["Functions"];

/** A schedule's invoices are made as drafts to check and issue, or issued at once. */
export type MakeAs = "draft" | "issued";

/** The values that each table's checks allow in these text columns. */
type CheckedColumns = {
  recurring_schedules: { frequency: Frequency; make_as: MakeAs };
};

type WithValues<Columns, Values> = {
  [Column in keyof Columns]: Column extends keyof Values ? Values[Column] : Columns[Column];
};

type TableOf<Name extends keyof GeneratedTables> = Name extends keyof CheckedColumns
  ? {
      Row: WithValues<GeneratedTables[Name]["Row"], CheckedColumns[Name]>;
      Insert: WithValues<GeneratedTables[Name]["Insert"], CheckedColumns[Name]>;
      Update: WithValues<GeneratedTables[Name]["Update"], CheckedColumns[Name]>;
      Relationships: GeneratedTables[Name]["Relationships"];
    }
  : GeneratedTables[Name];

type TableName = keyof GeneratedTables;
export type Tables<Name extends TableName> = TableOf<Name>["Row"];
export type TablesInsert<Name extends TableName> = TableOf<Name>["Insert"];
export type TablesUpdate<Name extends TableName> = TableOf<Name>["Update"];

/**
 * Columns of a `documents` row as a save sends them. Only the names are checked here: the editor's
 * record may still hold an amount as typed text until the save makes it a number, and both
 * backends check every value.
 */
export type DocumentRow = { [Column in keyof Tables<"documents">]?: unknown };

/** A `document_items` row without its document, as a save sends the lines to write. */
export type ItemRow = Pick<
  Tables<"document_items">,
  "price" | "quantity" | "unit" | "labour_rate" | "sort_order"
> & { name: string | null | undefined };

/** What a backup's import wrote. */
export interface BackupImportCounts {
  clients: number;
  documents: number;
  items: number;
}

/** What a spreadsheet's import of clients or products did with its rows. */
export interface RowImportCounts {
  added: number;
  updated: number;
  skipped: number;
}

/** The dates one recurring schedule makes invoices for, and the date due after them. */
export interface RecurringRun {
  schedule_id: string;
  dates: string[];
  next_date: string | null;
}

export interface MadeInvoice {
  schedule_id: string;
  date: string;
  document_id: string;
}

/**
 * The function `Name` with the arguments in `Args` given their shapes; naming an argument the
 * function does not have fails to compile, so a renamed argument cannot go unnoticed here.
 */
type Refined<
  Name extends keyof Functions,
  Args extends { [Key in keyof Args]: Key extends keyof Functions[Name]["Args"] ? unknown : never },
  Returns,
> = { Args: Omit<Functions[Name]["Args"], keyof Args> & Args; Returns: Returns };

// A number prefix may be sent as null: both backends read it as no prefix.
type NumberPrefix = { p_number_prefix?: string | null };

type RefinedFunctions = {
  save_document: Refined<
    "save_document",
    {
      p_document: DocumentRow;
      p_items?: readonly ItemRow[] | null;
    } & NumberPrefix,
    Tables<"documents">
  >;
  issue_document: Refined<"issue_document", NumberPrefix, Tables<"documents">>;
  import_backup: Refined<
    "import_backup",
    { p_backup: Record<string, unknown> },
    BackupImportCounts
  >;
  import_rows: Refined<
    "import_rows",
    { p_rows: ReadonlyArray<Record<string, string | number | boolean>> },
    RowImportCounts
  >;
  make_recurring_invoices: Refined<
    "make_recurring_invoices",
    { p_runs: readonly RecurringRun[] } & NumberPrefix,
    MadeInvoice[]
  >;
};

// Spelled out member by member: the client reads a schema only from plain object types.
export type Database = {
  __InternalSupabase: Generated["__InternalSupabase"];
  public: {
    Tables: { [Name in TableName]: TableOf<Name> };
    Views: Generated["public"]["Views"];
    Functions: {
      [Name in keyof Functions]: Name extends keyof RefinedFunctions
        ? RefinedFunctions[Name]
        : Functions[Name];
    };
    Enums: Generated["public"]["Enums"];
    CompositeTypes: Generated["public"]["CompositeTypes"];
  };
};
