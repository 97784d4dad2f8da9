#pragma once

#include "check/RunCheck.h"
#include "dialogs/cCommonDialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::ui {

/// What the main window's handlers decide, apart from any widget: the window
/// passes its boxes' texts in and shows what comes back.
class MainPresenter {
public:
    static constexpr std::u16string_view AppTitle = u"Tesmora";
    static constexpr std::u16string_view LanguageFileFilter = u"Language files (*.lng)|*.lng";
    static constexpr std::u16string_view ReferenceDialogTitle = u"Choose the reference file";
    static constexpr std::u16string_view CheckedDialogTitle = u"Choose the file to check";

    /// The open-file request of a browse button.
    static OpenFileNameArgs BrowseArgs(std::u16string_view dialogTitle, std::int32_t owner);

    /// Runs the open-file dialog of a browse button and returns the chosen
    /// path; none when the dialog came back without one.
    static std::optional<std::u16string>
    Browse(cCommonDialog& dialog, std::u16string_view dialogTitle, std::int32_t owner);

    /// Runs a check into `log` and returns the message to show, if any.
    static std::optional<std::u16string> Check(std::u16string_view referencePath,
                                               std::u16string_view checkedPath, ReportSink& log);

    /// The message for a check's outcome; none when the report was written.
    static std::optional<std::u16string> MessageFor(const CheckResult& result);
};

} // namespace tesmora::ui
