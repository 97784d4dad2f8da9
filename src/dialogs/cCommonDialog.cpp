#include "dialogs/cCommonDialog.h"

namespace tesmora {

cCommonDialog::cCommonDialog() : cCommonDialog(platform::DefaultPlatform()) {}

cCommonDialog::cCommonDialog(platform::IPlatform& platform) : platform_(platform) {}

} // namespace tesmora
