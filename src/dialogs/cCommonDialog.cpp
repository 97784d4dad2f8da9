/*
 * Keeps the status of one dialog call; a confirmed result leaves extendedError_ untouched, so
 * ClearStatus has to run before each dialog or an older code would survive.
 */
#include "dialogs/cCommonDialog.h"

namespace tesmora {

cCommonDialog::cCommonDialog(platform::IPlatform& platform) : platform_(platform) {}

void cCommonDialog::ClearStatus() {
    apiReturn_ = 0;
    extendedError_ = 0;
}

bool cCommonDialog::TakeResult(std::int32_t result, Confirmation confirmation) {
    apiReturn_ = result;
    const bool confirmed = confirmation == Confirmation::One ? result == 1 : result != 0;
    if (!confirmed) {
        extendedError_ = static_cast<std::int32_t>(platform_.CommDlgExtendedError());
    }
    return confirmed;
}

} // namespace tesmora
