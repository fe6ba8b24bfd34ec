/**
 * A PDF shown in its own frame. Each new PDF gets a new frame: pointing an existing frame at
 * another link is a navigation that joins the window's history, so "Back" would step through
 * old previews instead of leaving the page.
 */
export function PdfFrame({ title, src }: { title: string; src: string }) {
  return <iframe key={src} className="pdf-iframe" title={title} src={src} />;
}
