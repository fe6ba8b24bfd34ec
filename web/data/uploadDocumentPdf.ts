import { requireBackend } from "./backendClient";
import { getCurrentUserId } from "./session";

const TAG_ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyz";
const TAG_LENGTH = 8;

/** Every character outside A-Z, a-z, 0-9, ".", "_" and "-" becomes "_". */
export function safeFileName(name: string): string {
  return name.replace(/[^A-Za-z0-9._-]/g, "_");
}

// The tag keeps two uploads of the same file name apart and makes links hard to guess.
function randomTag(): string {
  let tag = "";
  // Bytes of 252 and above are skipped, so every character is equally likely.
  const limit = 256 - (256 % TAG_ALPHABET.length);
  while (tag.length < TAG_LENGTH) {
    for (const byte of crypto.getRandomValues(new Uint8Array(16))) {
      if (byte < limit && tag.length < TAG_LENGTH) tag += TAG_ALPHABET[byte % TAG_ALPHABET.length];
    }
  }
  return tag;
}

/** Uploads a document's PDF and returns its public link, for sharing. */
export async function uploadDocumentPdf(
  bytes: Blob | ArrayBuffer | Uint8Array,
  fileName = "document.pdf",
): Promise<string> {
  const userId = await getCurrentUserId();
  const path = `${userId}/${randomTag()}-${safeFileName(fileName)}`;
  const bucket = requireBackend().storage.from("document-pdfs");
  const { error } = await bucket.upload(path, bytes, {
    contentType: "application/pdf",
    upsert: true,
  });
  if (error) throw error;
  return bucket.getPublicUrl(path).data.publicUrl;
}
