import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { authHeaders, pdfBytes, pngBytes, startServer } from "./harness.mjs";

const MiB = 1024 * 1024;

let server;
let client;
let userId;
let accessToken;
before(async () => {
  server = await startServer();
  ({
    client,
    user: { id: userId },
    session: { access_token: accessToken },
  } = await server.anonymousUser());
});
after(() => server?.stop());

const publicUrl = (bucket, path) => client.storage.from(bucket).getPublicUrl(path).data.publicUrl;

async function fetchObject(bucket, path) {
  const res = await fetch(publicUrl(bucket, path));
  return { res, bytes: Buffer.from(await res.arrayBuffer()) };
}

async function assertServed(bucket, path, bytes, contentType) {
  const { res, bytes: served } = await fetchObject(bucket, path);
  assert.equal(res.status, 200, `${bucket}/${path}`);
  assert.equal(res.headers.get("content-type").split(";")[0].trim(), contentType);
  assert.equal(res.headers.get("x-content-type-options"), "nosniff");
  assert.match(res.headers.get("content-security-policy") ?? "", /sandbox/);
  assert.deepEqual(served, bytes);
}

async function assertAbsent(bucket, path) {
  const { res } = await fetchObject(bucket, path);
  assert.ok(res.status >= 400 && res.status < 500, `${bucket}/${path} answered ${res.status}`);
}

describe("uploads and public reads", () => {
  const uploads = [
    ["raw Buffer", "business-logos", "logo-1.png", () => pngBytes(300), "image/png"],
    [
      "raw Uint8Array",
      "business-logos",
      "logo-2.jpg",
      () => new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]),
      "image/jpeg",
    ],
    [
      "Blob (multipart)",
      "business-logos",
      "logo-3.png",
      () => new Blob([pngBytes(500)], { type: "image/png" }),
      "image/png",
    ],
    [
      "raw PDF",
      "document-pdfs",
      "abcd1234-Quote_1_2__final_.pdf",
      () => pdfBytes("raw"),
      "application/pdf",
    ],
    [
      "PDF Blob (multipart)",
      "document-pdfs",
      "efgh5678-document.pdf",
      () => new Blob([pdfBytes("blob")], { type: "application/pdf" }),
      "application/pdf",
    ],
  ];
  for (const [title, bucket, name, body, contentType] of uploads) {
    test(`${title} to ${bucket} is served back with its type and safe headers`, async () => {
      const path = `${userId}/${name}`;
      const payload = body();
      const { data, error } = await client.storage
        .from(bucket)
        .upload(path, payload, { contentType, upsert: true });
      assert.equal(error, null);
      assert.equal(data.path, path);
      assert.equal(data.fullPath, `${bucket}/${path}`);
      const bytes =
        payload instanceof Blob ? Buffer.from(await payload.arrayBuffer()) : Buffer.from(payload);
      await assertServed(bucket, path, bytes, contentType);
    });
  }

  test("upsert overwrites bytes and type; without upsert an existing object is kept", async () => {
    const path = `${userId}/logo-overwrite`;
    const logos = client.storage.from("business-logos");
    assert.equal(
      (await logos.upload(path, pngBytes(40), { contentType: "image/png" })).error,
      null,
    );

    const refused = await logos.upload(path, pngBytes(80), { contentType: "image/png" });
    assert.ok(refused.error, "a second upload without upsert must fail");
    await assertServed("business-logos", path, pngBytes(40), "image/png");

    const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xdb, 9, 9]);
    assert.equal(
      (await logos.upload(path, jpeg, { contentType: "image/jpeg", upsert: true })).error,
      null,
    );
    await assertServed("business-logos", path, jpeg, "image/jpeg");

    const blob = new Blob([pngBytes(60)], { type: "image/png" });
    assert.equal((await logos.upload(path, blob, { upsert: true })).error, null);
    await assertServed("business-logos", path, pngBytes(60), "image/png");
  });

  test("a missing object is answered with a 4xx", async () => {
    await assertAbsent("business-logos", `${userId}/never-uploaded.png`);
    await assertAbsent("no-such-bucket", `${userId}/x.png`);
  });
});

describe("refused uploads", () => {
  const wrongTypes = [
    ["business-logos", "text/html", () => Buffer.from("<script>alert(1)</script>")],
    [
      "business-logos",
      "image/svg+xml",
      () => Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"/>'),
    ],
    ["business-logos", "application/pdf", () => pdfBytes()],
    ["business-logos", "text/html", () => new Blob(["<b>x</b>"], { type: "text/html" })],
    ["document-pdfs", "image/png", () => pngBytes()],
    ["document-pdfs", "text/html", () => new Blob(["<b>x</b>"], { type: "text/html" })],
  ];
  wrongTypes.forEach(([bucket, contentType, body], i) => {
    const kind = body() instanceof Blob ? "Blob" : "raw";
    test(`${bucket} refuses ${contentType} (${kind})`, async () => {
      const path = `${userId}/wrong-type-${i}`;
      const { error } = await client.storage
        .from(bucket)
        .upload(path, body(), { contentType, upsert: true });
      assert.ok(error, "upload must fail");
      assert.ok(error.status >= 400 && error.status < 500, `status ${error.status}`);
      await assertAbsent(bucket, path);
    });
  });

  const sizes = [
    ["business-logos", "image/png", 2 * MiB, true],
    ["business-logos", "image/png", 2 * MiB + 1, false],
    ["document-pdfs", "application/pdf", 25 * MiB + 1, false],
  ];
  for (const [bucket, contentType, size, accepted] of sizes) {
    for (const multipart of [false, true]) {
      test(`${bucket}: ${size} bytes ${multipart ? "as Blob" : "raw"} is ${accepted ? "accepted" : "refused with 413"}`, async () => {
        const path = `${userId}/size-${size}-${multipart}`;
        const bytes = Buffer.alloc(size, 7);
        const body = multipart ? new Blob([bytes], { type: contentType }) : bytes;
        const { error } = await client.storage
          .from(bucket)
          .upload(path, body, { contentType, upsert: true });
        if (accepted) {
          assert.equal(error, null);
          const { res, bytes: served } = await fetchObject(bucket, path);
          assert.equal(res.status, 200);
          assert.equal(served.length, size);
        } else {
          assert.equal(error?.status, 413);
          await assertAbsent(bucket, path);
        }
      });
    }
  }

  // Sent raw: fetch would normalise the dot segments away before the server saw them.
  const badPaths = [
    ["a parent segment out of the user folder", (uid) => `${uid}/../other-user/x.png`],
    ["a parent segment that stays inside", (uid) => `${uid}/sub/../inside.png`],
    ["an encoded parent segment", (uid) => `${uid}/%2e%2e/x.png`],
    ["encoded slashes around a parent segment", (uid) => `${uid}%2F..%2Fx.png`],
    ["an empty segment", (uid) => `${uid}//x.png`],
    ["an absolute path", (uid) => `/${uid}/x.png`],
    ["a NUL byte", (uid) => `${uid}/x%00.png`],
  ];
  for (const [title, makePath] of badPaths) {
    test(`an upload path with ${title} is refused`, async () => {
      const res = await server.raw({
        method: "POST",
        path: `/storage/v1/object/business-logos/${makePath(userId)}`,
        headers: {
          ...authHeaders(server, accessToken),
          "content-type": "image/png",
          "x-upsert": "true",
        },
        body: pngBytes(16),
      });
      assert.ok(res.status >= 400 && res.status < 500, `status ${res.status}`);
    });
  }

  test("nothing was written by the refused paths", async () => {
    for (const path of [
      `${userId}/inside.png`,
      `${userId}/x.png`,
      "other-user/x.png",
      `${userId}/sub/inside.png`,
    ]) {
      await assertAbsent("business-logos", path);
    }
  });

  test("a public read cannot climb out of its bucket", async () => {
    const path = `${userId}/climb.pdf`;
    assert.equal(
      (
        await client.storage
          .from("document-pdfs")
          .upload(path, pdfBytes(), { contentType: "application/pdf" })
      ).error,
      null,
    );
    for (const climb of [
      `../document-pdfs/${path}`,
      `${userId}/../../document-pdfs/${path}`,
      `%2e%2e/document-pdfs/${path}`,
    ]) {
      const res = await server.raw({ path: `/storage/v1/object/public/business-logos/${climb}` });
      assert.ok(res.status >= 400 && res.status < 500, `${climb}: status ${res.status}`);
    }
  });
});
