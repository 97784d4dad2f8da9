// Placeholder: the file dialogs of cCommonDialog are being written.
#include "dialogs/cCommonDialog.h"

namespace tesmora {

bool cCommonDialog::VBGetOpenFileName(OpenFileNameArgs&) { return false; }
bool cCommonDialog::VBGetSaveFileName(SaveFileNameArgs&) { return false; }
std::u16string cCommonDialog::VBGetFileTitle(std::u16string&) { return {}; }

} // namespace tesmora
