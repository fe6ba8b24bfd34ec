import { requireBackend } from "./backendClient";
import { getCurrentUserId } from "./session";

/** The text after the last "." (the whole name without one), lower-cased; "png" when empty. */
export function logoExtension(fileName: string): string {
  const extension = fileName.slice(fileName.lastIndexOf(".") + 1).toLowerCase();
  return extension === "" ? "png" : extension;
}

/**
 * Uploads the business logo and returns its public link. Callers have already checked that it
 * is a PNG or JPEG of at most 1 MB.
 */
export async function uploadBusinessLogo(file: File): Promise<string> {
  const userId = await getCurrentUserId();
  const path = `${userId}/logo-${Date.now()}.${logoExtension(file.name)}`;
  const bucket = requireBackend().storage.from("business-logos");
  const { error } = await bucket.upload(path, file, { contentType: file.type, upsert: true });
  if (error) throw error;
  return bucket.getPublicUrl(path).data.publicUrl;
}
