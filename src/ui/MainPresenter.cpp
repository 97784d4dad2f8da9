/*
 * Links the window's texts to the open-file dialog and the check, keeping no state between calls.
 * Browse fills a request through BrowseArgs, lets the dialog write the chosen path into that same
 * request and hands the path back. Check runs into the caller's log and passes the result through
 * MessageFor, where nullopt means there is nothing to show.
 */
#include "ui/MainPresenter.h"

#include <utility>

namespace tesmora::ui {

OpenFileNameArgs MainPresenter::BrowseArgs(std::u16string_view dialogTitle, std::int32_t owner) {
    OpenFileNameArgs args;
    args.FileMustExist = true;
    args.MultiSelect = false;
    args.ReadOnly = false;
    args.HideReadOnly = true;
    args.Filter = LanguageFileFilter;
    args.FilterIndex = 1;
    args.DlgTitle = dialogTitle;
    args.Owner = owner;
    args.Flags = 0;
    return args;
}

std::optional<std::u16string>
MainPresenter::Browse(cCommonDialog& dialog, std::u16string_view dialogTitle, std::int32_t owner) {
    OpenFileNameArgs args = BrowseArgs(dialogTitle, owner);
    // Only the path counts: a cancel or a failure leaves it empty, so the
    // result and the other answers add nothing.
    dialog.VBGetOpenFileName(args);
    if (args.Filename.empty()) {
        return std::nullopt;
    }
    // Only a whole local is moved implicitly on return; a member such as Filename needs the
    // explicit move.
    return std::move(args.Filename);
}

std::optional<std::u16string> MainPresenter::Check(std::u16string_view referencePath,
                                                   std::u16string_view checkedPath,
                                                   ReportSink& log) {
    return MessageFor(RunCheck(referencePath, checkedPath, log));
}

std::optional<std::u16string> MainPresenter::MessageFor(const CheckResult& result) {
    switch (result.outcome) {
    case CheckOutcome::Completed:
        return std::nullopt;
    case CheckOutcome::ReferenceMissing:
        return u"Please choose an existing reference file";
    case CheckOutcome::CheckedMissing:
        return u"Please choose an existing file to check";
    case CheckOutcome::ReferenceUnreadable:
        return u"The reference file cannot be read: " + result.reason;
    case CheckOutcome::CheckedUnreadable:
        return u"The file to check cannot be read: " + result.reason;
    }
    // Reached only for an outcome value that no case names; it then yields no message, like a
    // completed check.
    return std::nullopt;
}

} // namespace tesmora::ui
