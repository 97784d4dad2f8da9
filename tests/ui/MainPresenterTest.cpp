/*
 * Tests the decisions behind the main window without showing one: the message for an outcome, the
 * default reference path, the request made to the open-file dialog and the text that a paste
 * yields. Each test walks a table and names the row in SCOPED_TRACE, so that a failure tells which
 * case broke. For browsing, a FakePlatform stands in for the system: its callback records the
 * request, writes an answer into the caller's buffer and returns the row's result code.
 */
#include "ui/MainPresenter.h"

#include "platform/FileDialogRecords.h"
#include "support/FakePlatform.h"
#include "ui/PathPaste.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tesmora::ui {
namespace {

TEST(MainPresenterTest, MessageForEachOutcome) {
    // A row without a message is an outcome for which the user is told nothing. The reason is
    // filled in just for the two unreadable outcomes, whose messages end with it.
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
        // This must be an ASSERT: the comparison below dereferences both optionals, and the row's
        // one would be empty if a message came where none is due.
        ASSERT_EQ(message.has_value(), row.message.has_value());
        if (message) {
            EXPECT_EQ(*message, *row.message);
        }
    }
}

TEST(MainPresenterTest, DefaultReferencePathIsTheProgramFolderAndTheFileName) {
    const struct {
        const char* name;
        std::u16string_view folder;
        std::u16string_view path;
    } rows[] = {
        {"installed", u"/usr/lib/tesmora", u"/usr/lib/tesmora/english.lng"},
        // The root already ends in the separator; the path keeps both.
        {"root", u"/", u"//english.lng"},
        {"non-ASCII folder", u"/home/zo\u00eb/\u7ffb\u8a33",
         u"/home/zo\u00eb/\u7ffb\u8a33/english.lng"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DefaultReferencePath(row.folder), row.path);
    }
}

// What a browse button asks of the open-file dialog, and what it takes back.
TEST(MainPresenterTest, BrowseAsksForALanguageFileAndTakesOnlyAChosenPath) {
    using platform::OPENFILENAMEA;
    // The path is taken for a result of 1 alone: the "failed" row returns 2 with a path already in
    // the buffer, and that path must be ignored. The bytes c3 a7 are UTF-8 for the c with cedilla,
    // which has to come back as one UTF-16 unit. The literal is split after them because a hex
    // escape would swallow the "a" that follows.
    const struct {
        const char* name;
        platform::BOOL result;
        const char* chosen;
        std::optional<std::u16string_view> path;
    } rows[] = {
        {"confirmed", 1,
         "/home/tess/fran\xc3\xa7"
         "ais.lng",
         u"/home/tess/fran\u00e7ais.lng"},
        {"cancelled", 0, "", std::nullopt},
        {"failed", 2, "/half/written.lng", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::FakePlatform platform;
        platform.extendedError = 0x3003;
        OPENFILENAMEA seen;
        std::string filter;
        std::string title;
        platform.onGetOpenFileName = [&](OPENFILENAMEA& request) {
            // Copying the structure copies its pointers, not the texts behind them, so the filter
            // and the title are read out here while the call is still running.
            seen = request;
            // Up to and with the NUL pair that ends the list.
            for (const char* p = request.lpstrFilter; *p != '\0' || p[1] != '\0'; ++p) {
                filter.push_back(*p);
            }
            title = request.lpstrTitle != nullptr ? request.lpstrTitle : "";
            // strncpy fills what is left of its count with NULs, so an answer shorter than
            // nMaxFile - 1 ends properly inside the caller's buffer.
            std::strncpy(request.lpstrFile, row.chosen, request.nMaxFile - 1);
            return row.result;
        };
        cCommonDialog dialog(platform);

        // The owner is a made-up number that must reach the request unchanged.
        const auto path = MainPresenter::Browse(dialog, MainPresenter::CheckedDialogTitle, 0x1234);

        EXPECT_EQ(path, row.path);
        EXPECT_EQ(platform.dialogCalls, 1);
        EXPECT_EQ(seen.Flags, 0x1004U); // must exist, read-only box hidden
        EXPECT_EQ(seen.hwndOwner, 0x1234);
        EXPECT_EQ(seen.nFilterIndex, 1U);
        // The length is spelled out because the literal contains a NUL: 22 characters, the NUL and
        // 5 more make 28. Without it the string would end after the first 22.
        EXPECT_EQ(filter, std::string("Language files (*.lng)\0*.lng", 28));
        EXPECT_EQ(title, "Choose the file to check");
        // Null and empty both count as "none given" for the start folder and the default
        // extension.
        EXPECT_TRUE(seen.lpstrInitialDir == nullptr || *seen.lpstrInitialDir == '\0');
        EXPECT_TRUE(seen.lpstrDefExt == nullptr || *seen.lpstrDefExt == '\0');
    }
}

// The one paste rule of both windows' path boxes.
TEST(PathPasteTest, TakesTheFirstFileOrElseTheFirstLineAndNeverNothing) {
    // A file wins over any text beside it. Otherwise the text is cut at its first CR or LF,
    // whichever comes first, and blanks are kept. In "\r\n/b.lng" the cut falls at index 0, so the
    // result is none rather than the second line.
    const struct {
        const char* name;
        std::u16string_view firstFile;
        std::u16string_view text;
        std::optional<std::u16string_view> pasted; // none: the box keeps its text
    } rows[] = {
        {"a path as text", u"", u"/home/tess/fr.lng", u"/home/tess/fr.lng"},
        {"a path with its line end", u"", u"/home/tess/fr.lng\n", u"/home/tess/fr.lng"},
        {"a path with CR LF", u"", u"C:\\fr.lng\r\n", u"C:\\fr.lng"},
        {"several lines, a lone CR first", u"", u"/a.lng\r/b.lng\n/c.lng", u"/a.lng"},
        {"blanks are the user's", u"", u" /a b.lng \n", u" /a b.lng "},
        {"a file copied in a file manager", u"/home/tess/fr.lng", u"", u"/home/tess/fr.lng"},
        // A file manager's text beside the file may be its name or its URL.
        {"a file and a text", u"/home/tess/fr.lng", u"fr.lng", u"/home/tess/fr.lng"},
        {"nothing", u"", u"", std::nullopt},
        {"an empty first line", u"", u"\r\n/b.lng", std::nullopt},
        {"a lone line end", u"", u"\n", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PathToPaste(row.firstFile, row.text), row.pasted);
    }
}

} // namespace
} // namespace tesmora::ui
