import assert from "node:assert/strict";
import { rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import { createClient } from "@supabase/supabase-js";
import { makeDataDir, pdfBytes, startServer } from "./harness.mjs";

const dirs = [];
after(() => {
  for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
});

function freshDir() {
  const dir = makeDataDir();
  dirs.push(dir);
  return dir;
}

// Writes one of everything; returns what a later server must still show.
async function writeEverything(server) {
  const { client, user, email, password } = await server.emailUser();
  const { data: orgId } = await client.rpc("ensure_organisation", { p_name: "Kept Ltd" });
  const owner = { user_id: user.id, organisation_id: orgId };

  const doc = await client
    .from("documents")
    .insert({
      ...owner,
      type: "Invoice",
      date: "2024-05-01",
      status: "draft",
      total: 99.5,
      currency_symbol: "$",
    })
    .select()
    .single();
  assert.equal(doc.error, null);
  const items = await client.from("document_items").insert([
    { document_id: doc.data.id, name: "one", price: 1.25, quantity: 2, sort_order: 0 },
    { document_id: doc.data.id, name: "two", price: 3, quantity: 1, sort_order: 1 },
  ]);
  assert.equal(items.error, null);
  const settings = await client
    .from("business_settings")
    .upsert({ ...owner, business_name: "Kept Ltd", doc_prefix: "KP" }, { onConflict: "user_id" });
  assert.equal(settings.error, null);

  const clientRows = await Promise.all(
    Array.from({ length: 20 }, (_, i) =>
      client.from("clients").insert({ ...owner, name: `client-${i}` }),
    ),
  );
  for (const { error } of clientRows) assert.equal(error, null);
  assert.equal(
    (await client.from("clients").update({ phone: "0771" }).eq("name", "client-0")).error,
    null,
  );
  assert.equal((await client.from("clients").delete().eq("name", "client-19")).error, null);

  for (const expected of ["KP-0001", "KP-0002"]) {
    const { data } = await client.rpc("next_document_number_org", {
      doc_type: "Invoice",
      doc_prefix: "KP",
    });
    assert.equal(data, expected);
  }
  const pdfPath = `${user.id}/kept.pdf`;
  const upload = await client.storage
    .from("document-pdfs")
    .upload(pdfPath, pdfBytes("kept"), { contentType: "application/pdf" });
  assert.equal(upload.error, null);

  const { session } = (await client.auth.getSession()).data;
  return { user, email, password, orgId, docId: doc.data.id, pdfPath, session };
}

async function assertEverythingKept(server, kept) {
  const client = server.client();
  const signIn = await client.auth.signInWithPassword({
    email: kept.email,
    password: kept.password,
  });
  assert.equal(signIn.error, null, "password sign-in still works");
  assert.equal(signIn.data.user.id, kept.user.id);

  const { data: doc } = await client
    .from("documents")
    .select("total, items:document_items(name, price, quantity)")
    .eq("id", kept.docId)
    .single();
  assert.equal(doc.total, 99.5);
  assert.deepEqual(
    doc.items.sort((x, y) => x.name.localeCompare(y.name)),
    [
      { name: "one", price: 1.25, quantity: 2 },
      { name: "two", price: 3, quantity: 1 },
    ],
  );
  const { data: settings } = await client
    .from("business_settings")
    .select("business_name, doc_prefix")
    .single();
  assert.deepEqual(settings, { business_name: "Kept Ltd", doc_prefix: "KP" });

  const { data: clients } = await client.from("clients").select("name, phone");
  assert.equal(clients.length, 19);
  assert.ok(!clients.some((row) => row.name === "client-19"), "the delete is kept");
  assert.equal(clients.find((row) => row.name === "client-0").phone, "0771", "the update is kept");

  const org = await client.rpc("ensure_organisation", { p_name: "New Name" });
  assert.equal(org.data, kept.orgId);
  const next = await client.rpc("next_document_number_org", {
    doc_type: "Invoice",
    doc_prefix: "KP",
  });
  assert.equal(next.data, "KP-0003", "the sequence continues");

  const res = await fetch(
    client.storage.from("document-pdfs").getPublicUrl(kept.pdfPath).data.publicUrl,
  );
  assert.equal(res.status, 200);
  assert.deepEqual(Buffer.from(await res.arrayBuffer()), pdfBytes("kept"));
}

describe("restart on the same data dir", () => {
  test("after SIGTERM: data, sign-in and issued tokens are kept", async () => {
    const dataDir = freshDir();
    const first = await startServer({ dataDir });
    const kept = await writeEverything(first);
    assert.deepEqual(await first.stop("SIGTERM"), { code: 0, signal: null });

    const second = await startServer({ dataDir });
    try {
      await assertEverythingKept(second, kept);

      const withOldToken = createClient(second.url, second.anonKey, {
        accessToken: async () => kept.session.access_token,
      });
      const { data, error } = await withOldToken.from("documents").select("id");
      assert.equal(error, null, "an access token issued before the restart is still valid");
      assert.deepEqual(data, [{ id: kept.docId }]);

      const refreshed = await second
        .client()
        .auth.refreshSession({ refresh_token: kept.session.refresh_token });
      assert.equal(refreshed.error, null, "a refresh token issued before the restart still works");
    } finally {
      await second.stop();
    }
  });

  test("after SIGKILL right after the last acknowledged write nothing is lost", async () => {
    const dataDir = freshDir();
    const first = await startServer({ dataDir });
    const kept = await writeEverything(first);
    assert.deepEqual(await first.stop("SIGKILL"), { code: null, signal: "SIGKILL" });

    const second = await startServer({ dataDir });
    try {
      await assertEverythingKept(second, kept);
    } finally {
      await second.stop();
    }
  });
});

describe("process", () => {
  for (const signal of ["SIGTERM", "SIGINT"]) {
    test(`prints exactly one line and exits 0 on ${signal}`, async () => {
      const server = await startServer();
      await server.anonymousUser();
      assert.deepEqual(await server.stop(signal), { code: 0, signal: null });
      assert.equal(server.stdoutLines.length, 1, server.stdoutLines.join("\n"));
    });
  }

  test("the signing secret and the data folder are readable by their owner only", async () => {
    const server = await startServer();
    try {
      assert.equal(statSync(join(server.dataDir, "jwt-secret")).mode & 0o777, 0o600);
      assert.equal(statSync(server.dataDir).mode & 0o777, 0o700);
    } finally {
      await server.stop();
    }
  });

  test("two servers run side by side on their own ephemeral ports", async () => {
    const [one, two] = await Promise.all([startServer(), startServer()]);
    try {
      assert.notEqual(one.port, two.port);
      assert.ok(one.port > 0 && two.port > 0);
    } finally {
      await Promise.all([one.stop(), two.stop()]);
    }
  });
});
