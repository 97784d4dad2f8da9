#include "dialogs/cCommonDialog.h"

namespace tesmora {

cCommonDialog::cCommonDialog(platform::IPlatform& platform) : platform_(platform) {}

} // namespace tesmora
