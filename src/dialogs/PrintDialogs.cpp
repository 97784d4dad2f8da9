// Placeholder: the print and page-setup dialogs of cCommonDialog are being written.
#include "dialogs/cCommonDialog.h"

namespace tesmora {

bool cCommonDialog::VBPrintDlg(PrintDlgArgs&) { return false; }
bool cCommonDialog::VBPageSetupDlg(PageSetupDlgArgs&) { return false; }
bool cCommonDialog::ReadPrinterSettings(platform::HGLOBAL, PrinterSettings&) { return false; }
void cCommonDialog::UpdatePrinterObject(platform::IPrinterObject*, const PrinterSettings&) {}

} // namespace tesmora
