import { type ChangeEvent, useState } from "react";
import {
  type ImportCounts,
  type ImportTarget,
  importRows,
  type OnDuplicate,
} from "../../data/importRows";
import { errorMessage } from "../../ui/errorMessage";
import { Modal } from "../../ui/widgets/Modal";
import {
  type ColumnMapping,
  type CsvTable,
  guessMapping,
  IMPORT_FIELDS,
  MAX_IMPORT_BYTES,
  planImport,
  readCsv,
} from "./csvImport";

const PREVIEW_ROWS = 8;
const LISTED_PROBLEMS = 20;
const NOUNS = { clients: "clients", products: "products" } as const;
const DUPLICATE_KEYS = { clients: "name", products: "SKU" } as const;
const rows = (count: number) => `${count} ${count === 1 ? "row" : "rows"}`;

/**
 * Choosing a CSV file, mapping its columns to the fields, a preview of the first rows with the
 * problems found, and the import with its summary. `onImported` hears once rows were written.
 */
export function ImportCsvDialog({
  table,
  onImported,
  onClose,
}: {
  table: ImportTarget;
  onImported: () => void;
  onClose: () => void;
}) {
  const [csv, setCsv] = useState<CsvTable | null>(null);
  const [mapping, setMapping] = useState<ColumnMapping>({});
  const [onDuplicate, setOnDuplicate] = useState<OnDuplicate>("skip");
  const [failure, setFailure] = useState("");
  const [importing, setImporting] = useState(false);
  const [counts, setCounts] = useState<ImportCounts | null>(null);
  const fields = IMPORT_FIELDS[table];
  const plan = csv ? planImport(table, csv, mapping) : null;

  const choose = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    setCsv(null);
    setFailure("");
    if (!file) return;
    try {
      if (file.size > MAX_IMPORT_BYTES) {
        throw new Error(`The file is larger than ${MAX_IMPORT_BYTES / 1024 / 1024} MB.`);
      }
      const read = readCsv(await file.text());
      if (read.rows.length === 0) throw new Error("The file has no rows below its header.");
      setCsv(read);
      setMapping(guessMapping(table, read.header));
    } catch (error) {
      setFailure(errorMessage(error));
    }
  };

  const start = async () => {
    if (!plan) return;
    setImporting(true);
    setFailure("");
    try {
      setCounts(await importRows(table, plan.records, onDuplicate));
      onImported();
    } catch (error) {
      // The backend names the row by its place in the list sent; the user knows the file's lines.
      const message = errorMessage(error).replace(
        /^row (\d+)/,
        (_, index) => `Line ${plan.lines[Number(index) - 1] ?? index}`,
      );
      setFailure(`Nothing was imported. ${message}`);
    } finally {
      setImporting(false);
    }
  };

  const action = counts ? (
    <button type="button" className="btn btn-primary" onClick={onClose}>
      Done
    </button>
  ) : (
    <button
      type="button"
      className="btn btn-primary"
      disabled={!plan || plan.records.length === 0 || importing}
      onClick={start}
    >
      {importing ? "Importing..." : `Import ${plan?.records.length ?? 0} ${NOUNS[table]}`}
    </button>
  );

  return (
    <Modal
      title={`Import ${NOUNS[table]} from CSV`}
      subtitle="A spreadsheet saved as CSV, with a header row; commas or semicolons."
      width={760}
      maxWidth="95vw"
      onClose={onClose}
      action={action}
    >
      {counts ? (
        <p role="status" style={{ fontSize: 14 }}>
          {`Import finished: ${counts.added} added, ${counts.updated} updated, ${counts.skipped} skipped.`}
          {plan &&
            plan.problems.length > 0 &&
            ` ${rows(plan.problems.length)} with problems left out.`}
        </p>
      ) : (
        <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
          <label className="label">
            CSV file
            <input type="file" accept=".csv,text/csv" className="input" onChange={choose} />
          </label>
          {csv && plan && (
            <>
              <fieldset style={{ border: 0, padding: 0, margin: 0 }}>
                <legend className="label">Columns</legend>
                <div
                  style={{
                    display: "grid",
                    gridTemplateColumns: "repeat(auto-fill, minmax(160px, 1fr))",
                    gap: 10,
                  }}
                >
                  {fields.map((field) => (
                    <label key={field.name} style={{ fontSize: 12.5, color: "var(--text-2)" }}>
                      {field.label}
                      <select
                        className="input"
                        value={mapping[field.name] ?? -1}
                        onChange={(event) =>
                          setMapping({ ...mapping, [field.name]: Number(event.target.value) })
                        }
                      >
                        <option value={-1}>Not imported</option>
                        {csv.header.map((header, column) => (
                          // biome-ignore lint/suspicious/noArrayIndexKey: columns may share a header
                          <option key={column} value={column}>
                            {header || `Column ${column + 1}`}
                          </option>
                        ))}
                      </select>
                    </label>
                  ))}
                </div>
              </fieldset>
              <PreviewTable csv={csv} mapping={mapping} table={table} />
              <section aria-label="Problems" style={{ fontSize: 13 }}>
                <div>
                  {`${rows(csv.rows.length)}: ${plan.records.length} ready, ${plan.problems.length} with problems (left out).`}
                </div>
                {plan.problems.length > 0 && (
                  <ul style={{ margin: "6px 0 0", paddingLeft: 18, color: "var(--danger)" }}>
                    {plan.problems.slice(0, LISTED_PROBLEMS).map((problem) => (
                      <li key={problem.line}>{`Line ${problem.line}: ${problem.message}`}</li>
                    ))}
                    {plan.problems.length > LISTED_PROBLEMS && (
                      <li>{`and ${plan.problems.length - LISTED_PROBLEMS} more`}</li>
                    )}
                  </ul>
                )}
              </section>
              <fieldset style={{ border: 0, padding: 0, margin: 0, fontSize: 13.5 }}>
                <legend className="label">{`A ${DUPLICATE_KEYS[table]} already stored`}</legend>
                {(["skip", "update"] as const).map((choice) => (
                  <label key={choice} style={{ marginRight: 18 }}>
                    <input
                      type="radio"
                      name="on-duplicate"
                      checked={onDuplicate === choice}
                      onChange={() => setOnDuplicate(choice)}
                    />{" "}
                    {choice === "skip" ? "Skip the row" : "Update the stored one"}
                  </label>
                ))}
              </fieldset>
            </>
          )}
          {failure && (
            <div role="alert" style={{ color: "var(--danger)", fontSize: 13 }}>
              {failure}
            </div>
          )}
        </div>
      )}
    </Modal>
  );
}

function PreviewTable({
  csv,
  mapping,
  table,
}: {
  csv: CsvTable;
  mapping: ColumnMapping;
  table: ImportTarget;
}) {
  const first = { header: csv.header, rows: csv.rows.slice(0, PREVIEW_ROWS) };
  const problems = new Map(planImport(table, first, mapping).problems.map((p) => [p.line, p]));
  const fields = IMPORT_FIELDS[table].filter((field) => (mapping[field.name] ?? -1) >= 0);
  return (
    <div style={{ overflowX: "auto" }}>
      <table className="data-table" aria-label="Preview">
        <thead>
          <tr>
            <th>Line</th>
            {fields.map((field) => (
              <th key={field.name}>{field.label}</th>
            ))}
            <th>Problem</th>
          </tr>
        </thead>
        <tbody>
          {first.rows.map((row, index) => {
            const line = index + 2;
            return (
              <tr key={line}>
                <td>{line}</td>
                {fields.map((field) => (
                  <td key={field.name} className="truncate" style={{ maxWidth: 200 }}>
                    {row[mapping[field.name] ?? -1] ?? ""}
                  </td>
                ))}
                <td style={{ color: "var(--danger)" }}>{problems.get(line)?.message ?? ""}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
