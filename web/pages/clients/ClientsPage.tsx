import { Users } from "lucide-react";
import { useMemo, useState } from "react";
import { getBusinessSettings } from "../../data/businessSettings";
import { sortByName } from "../../data/byName";
import {
  type Client,
  type ClientFields,
  createClient,
  deleteClient,
  listClients,
  updateClient,
} from "../../data/clients";
import { listDocuments } from "../../data/documents";
import { useToast } from "../../ui/toasts";
import { useLoad } from "../../ui/useLoad";
import { ConfirmDialog } from "../../ui/widgets/ConfirmDialog";
import { withNotice } from "../../ui/withNotice";
import { ImportCsvDialog } from "../imports/ImportCsvDialog";
import { ClientDetails } from "./ClientDetails";
import { ClientDialog } from "./ClientDialog";
import { ClientList } from "./ClientList";
import { CLIENT_DOCUMENT_COLUMNS, type ClientDocument } from "./clientDocument";
import { documentCounts, documentsOfClient, filterClients } from "./clientFigures";
import { StatementDialog } from "./StatementDialog";

export function ClientsPage() {
  const showToast = useToast();
  const [clients, setClients] = useState<Client[]>([]);
  const [documents, setDocuments] = useState<ClientDocument[]>([]);
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<Client | null>(null);
  const [dialog, setDialog] = useState<{ client: Client | null } | null>(null);
  const [deleting, setDeleting] = useState<Client | null>(null);
  const [importing, setImporting] = useState(false);
  const [statementOf, setStatementOf] = useState<Client | null>(null);
  const [businessCurrency, setBusinessCurrency] = useState<string | null>(null);

  // A failed load leaves the page empty, unannounced.
  const loading = useLoad(
    () =>
      Promise.all([
        listClients(),
        listDocuments(undefined, CLIENT_DOCUMENT_COLUMNS),
        getBusinessSettings().catch(() => null),
      ]),
    {
      loaded: ([loadedClients, loadedDocuments, settings]) => {
        setClients(loadedClients ?? []);
        setDocuments(loadedDocuments ?? []);
        setBusinessCurrency(settings?.currency_code ?? null);
      },
    },
    [],
  );

  const save = async (fields: ClientFields) => {
    const editing = dialog?.client ?? null;
    const sent = {
      name: fields.name,
      email: fields.email || "",
      phone: fields.phone || "",
      address: fields.address || "",
    };
    await withNotice(
      showToast,
      async () => {
        if (editing) {
          await updateClient(editing.id, sent);
          const updated: Client = { ...editing, ...sent };
          setClients((current) =>
            sortByName(current.map((client) => (client.id === editing.id ? updated : client))),
          );
          setSelected((current) => (current?.id === editing.id ? updated : current));
        } else {
          const stored = await createClient(sent);
          setClients((current) => sortByName([...current, stored]));
        }
        setDialog(null);
      },
      { done: editing ? "Client updated" : "Client added", failed: () => "Failed to save client" },
    );
  };

  const confirmDelete = async () => {
    const client = deleting;
    if (!client) return;
    await withNotice(
      showToast,
      async () => {
        await deleteClient(client.id);
        setClients((current) => current.filter((entry) => entry.id !== client.id));
        setSelected((current) => (current?.id === client.id ? null : current));
      },
      { done: "Client deleted", failed: () => "Failed to delete" },
    );
    setDeleting(null);
  };

  const shown = filterClients(clients, search);
  const countOf = useMemo(() => documentCounts(documents), [documents]);
  // Kept from one redraw to the next, so that the statement reads its payments once.
  const selectedDocuments = useMemo(
    () => (selected ? documentsOfClient(selected, documents) : []),
    [selected, documents],
  );
  const statementDocuments = useMemo(
    () => (statementOf ? documentsOfClient(statementOf, documents) : []),
    [statementOf, documents],
  );
  return (
    <>
      <div className="clients-layout">
        <ClientList
          clients={shown}
          loading={loading}
          search={search}
          onSearch={setSearch}
          selectedId={selected?.id ?? null}
          onSelect={setSelected}
          onAdd={() => setDialog({ client: null })}
          onImport={() => setImporting(true)}
          documentCount={countOf}
        />
        <div>
          {selected ? (
            <ClientDetails
              client={selected}
              documents={selectedDocuments}
              businessCurrency={businessCurrency}
              onEdit={() => setDialog({ client: selected })}
              onDelete={() => setDeleting(selected)}
              onStatement={() => setStatementOf(selected)}
            />
          ) : (
            <div
              style={{
                height: "100%",
                minHeight: 300,
                display: "flex",
                flexDirection: "column",
                alignItems: "center",
                justifyContent: "center",
                gap: 12,
                color: "var(--text-3)",
                fontSize: 14,
              }}
            >
              <Users size={56} style={{ opacity: 0.25 }} />
              Select a client to view details
            </div>
          )}
        </div>
      </div>
      {dialog && (
        <ClientDialog client={dialog.client} onSave={save} onClose={() => setDialog(null)} />
      )}
      {statementOf && (
        <StatementDialog
          client={statementOf}
          documents={statementDocuments}
          onClose={() => setStatementOf(null)}
        />
      )}
      {importing && (
        <ImportCsvDialog
          table="clients"
          onImported={() => listClients().then(setClients, () => {})}
          onClose={() => setImporting(false)}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title="Delete Client"
          message={`Delete ${deleting.name}? This cannot be undone.`}
          onConfirm={confirmDelete}
          onCancel={() => setDeleting(null)}
        />
      )}
    </>
  );
}
