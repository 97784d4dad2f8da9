#include "ui/MainPresenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tesmora::ui {
namespace {

TEST(MainPresenter, MessageForEachOutcome) {
    const struct {
        const char* name;
        CheckOutcome outcome;
        std::u16string_view reason;
        std::optional<std::u16string_view> message;
    } rows[] = {
        {"completed", CheckOutcome::Completed, u"", std::nullopt},
        {"reference missing", CheckOutcome::ReferenceMissing, u"",
         u"Please choose an existing reference file"},
        {"file to check missing", CheckOutcome::CheckedMissing, u"",
         u"Please choose an existing file to check"},
        {"reference unreadable", CheckOutcome::ReferenceUnreadable, u"Permission denied",
         u"The reference file cannot be read: Permission denied"},
        {"file to check unreadable", CheckOutcome::CheckedUnreadable, u"not a regular file",
         u"The file to check cannot be read: not a regular file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::u16string> message =
            MainPresenter::MessageFor(CheckResult{row.outcome, std::u16string(row.reason)});
        ASSERT_EQ(message.has_value(), row.message.has_value());
        if (message) {
            EXPECT_EQ(*message, *row.message);
        }
    }
}

TEST(MainPresenter, DefaultReferencePathIsTheProgramFolderAndTheFileName) {
    const struct {
        const char* name;
        std::u16string_view folder;
        std::u16string_view path;
    } rows[] = {
        {"installed", u"/usr/lib/tesmora", u"/usr/lib/tesmora/english.lng"},
        // The root already ends in the separator; the path keeps both.
        {"root", u"/", u"//english.lng"},
        {"non-ASCII folder", u"/home/zo\u00eb/\u7ffb\u8a33", u"/home/zo\u00eb/\u7ffb\u8a33/english.lng"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MainPresenter::DefaultReferencePath(row.folder), row.path);
    }
}

} // namespace
} // namespace tesmora::ui
