// The document pages reach the PDF output only through this module.
export { previewDocumentPdf } from "../../pdf/pdfDelivery";
export { downloadDocumentPdf, printDocumentPdf } from "./pdfFiles";
export { ShareMenu } from "./ShareMenu";
export { TemplatePicker } from "./TemplatePicker";
export { useUndrawableNotice } from "./useUndrawableNotice";
