import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Database, newUserId } from "./database.mjs";

// What the Storage service does for an upload that may overwrite: one upsert of the object's row
// as the caller, under the row policies of storage.objects.
const upload =
  "insert into storage.objects (bucket_id, name, owner, metadata) values ($1, $2, auth.uid(), $3) " +
  "on conflict (bucket_id, name) do update set metadata = excluded.metadata, updated_at = now() " +
  "returning id";

describe("storage buckets", () => {
  let db;
  const alice = newUserId();
  const bob = newUserId();
  before(async () => {
    db = await Database.create();
  });
  after(() => db.close());

  test("both buckets are public and hold only their content types up to their size limits", async () => {
    const { rows } = await db.admin.query(
      "select id, public, file_size_limit, allowed_mime_types from storage.buckets order by id",
    );
    assert.deepEqual(rows, [
      {
        id: "business-logos",
        public: true,
        file_size_limit: "2097152",
        allowed_mime_types: ["image/png", "image/jpeg"],
      },
      {
        id: "document-pdfs",
        public: true,
        file_size_limit: "26214400",
        allowed_mime_types: ["application/pdf"],
      },
    ]);
  });

  test("a user uploads, and overwrites, below a folder named by their own id", async () => {
    for (const [bucket, name] of [
      ["business-logos", `${alice}/logo-1718000000000.png`],
      ["document-pdfs", `${alice}/a1b2c3d4-Quote_1_2__final_.pdf`],
      ["document-pdfs", `${alice}/nested/deeper.pdf`],
    ]) {
      const first = await db.as(alice).rows(upload, [bucket, name, { size: 1 }]);
      const again = await db.as(alice).rows(upload, [bucket, name, { size: 2 }]);
      assert.equal(again[0].id, first[0].id, `${bucket}/${name}`);
    }
  });

  test("uploads elsewhere are refused", async () => {
    const refused = [
      [bob, "document-pdfs", `${alice}/forged.pdf`],
      [alice, "document-pdfs", "top-level.pdf"],
      [alice, "document-pdfs", `x/${alice}/inside-another.pdf`],
      [alice, "document-pdfs", `${alice}x/prefix-only.pdf`],
      [null, "document-pdfs", `${alice}/anonymous.pdf`],
    ];
    for (const [who, bucket, name] of refused) {
      await assert.rejects(
        db.as(who).query(upload, [bucket, name, {}]),
        { code: "42501" },
        `${who} ${name}`,
      );
    }
    await db.admin.query(
      "insert into storage.buckets (id, name, public) values ('elsewhere', 'elsewhere', true)",
    );
    await assert.rejects(db.as(alice).query(upload, ["elsewhere", `${alice}/x.pdf`, {}]), {
      code: "42501",
    });
  });

  test("another user can neither overwrite nor list a user's objects", async () => {
    const name = `${alice}/kept.pdf`;
    await db.as(alice).query(upload, ["document-pdfs", name, { size: 1 }]);
    const overwrite = await db
      .as(bob)
      .query(
        "update storage.objects set metadata = '{}' where bucket_id = 'document-pdfs' and name = $1",
        [name],
      );
    assert.equal(overwrite.rowCount, 0);
    await assert.rejects(db.as(bob).query(upload, ["document-pdfs", name, {}]), { code: "42501" });
    assert.deepEqual(await db.as(bob).rows("select name from storage.objects"), []);
    const [stored] = (
      await db.admin.query("select metadata from storage.objects where name = $1", [name])
    ).rows;
    assert.deepEqual(stored.metadata, { size: 1 });
  });
});
