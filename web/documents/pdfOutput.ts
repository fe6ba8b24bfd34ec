// The document pages reach the PDF output only through this module.
export {
  downloadDocumentPdf,
  previewDocumentPdf,
  printDocumentPdf,
} from "../pdf/pdfDelivery";
export { ShareMenu } from "../pdf/ShareMenu";
export { TemplatePicker } from "../pdf/TemplatePicker";
export { useUndrawableNotice } from "../pdf/useUndrawableNotice";
