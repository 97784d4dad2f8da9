#include "ui/win32/PresenterCalls.h"

#include "dialogs/cCommonDialog.h"
#include "ui/MainPresenter.h"

namespace tesmora::ui::win32 {

std::u16string_view AppTitle() {
    return MainPresenter::AppTitle;
}

std::optional<std::u16string> Browse(BrowseTarget target, std::int32_t owner) {
    cCommonDialog dialog;
    return MainPresenter::Browse(dialog,
                                 target == BrowseTarget::Reference
                                     ? MainPresenter::ReferenceDialogTitle
                                     : MainPresenter::CheckedDialogTitle,
                                 owner);
}

std::optional<std::u16string> Check(std::u16string_view referencePath,
                                    std::u16string_view checkedPath, ReportLog& log) {
    return MainPresenter::Check(referencePath, checkedPath, log);
}

} // namespace tesmora::ui::win32
