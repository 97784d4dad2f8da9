// The file dialogs of cCommonDialog on the scripted platform: the requests
// they build, byte for byte, and what they make of each answer.
#include "dialogs/cCommonDialog.h"
#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "support/FakePlatform.h"
#include "util/TextCodec.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace tesmora {
namespace {

using namespace platform;
using namespace std::string_literals;

// A request as it stood at the call, deep-copied: the record dies with it.
struct Recorded {
    OPENFILENAMEA record{};
    std::optional<std::string> filter; // through the closing double NUL
    std::string file;                  // nMaxFile bytes and the NUL that follows
    std::string fileTitle;             // nMaxFileTitle bytes and the NUL that follows
    std::optional<std::string> initialDir;
    std::optional<std::string> title;
    std::optional<std::string> defExt;
};

std::optional<std::string> CopyText(LPCSTR text) {
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

std::optional<std::string> CopyFilterList(LPCSTR list) {
    if (list == nullptr) {
        return std::nullopt;
    }
    std::size_t end = 0;
    while (list[end] != '\0' || list[end + 1] != '\0') {
        ++end;
    }
    return std::string(list, end + 2);
}

Recorded Record(const OPENFILENAMEA& request) {
    Recorded copy;
    copy.record = request;
    copy.filter = CopyFilterList(request.lpstrFilter);
    // The byte after the capacity is read too: the wrapper promises a NUL
    // there, and the sanitizer build catches a buffer that lacks it.
    if (request.lpstrFile != nullptr) {
        copy.file.assign(request.lpstrFile, request.nMaxFile + 1);
    }
    if (request.lpstrFileTitle != nullptr) {
        copy.fileTitle.assign(request.lpstrFileTitle, request.nMaxFileTitle + 1);
    }
    copy.initialDir = CopyText(request.lpstrInitialDir);
    copy.title = CopyText(request.lpstrTitle);
    copy.defExt = CopyText(request.lpstrDefExt);
    return copy;
}

// What the scripted dialog answers.
struct Answer {
    BOOL result = 1;
    std::string file{};  // written with its NUL, within nMaxFile
    std::string title{}; // written with its NUL, within nMaxFileTitle
    std::optional<DWORD> flags{};
    std::optional<DWORD> filterIndex{};
};

void Write(LPSTR buffer, DWORD capacity, const std::string& text) {
    ASSERT_LT(text.size(), capacity);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

// Installs a responder on both file dialogs that records each request and
// answers as scripted.
class Script {
public:
    explicit Script(testing::FakePlatform& fake) {
        auto respond = [this](OPENFILENAMEA& request) -> BOOL {
            requests.push_back(Record(request));
            if (!answer.file.empty()) {
                Write(request.lpstrFile, request.nMaxFile, answer.file);
            }
            if (!answer.title.empty()) {
                Write(request.lpstrFileTitle, request.nMaxFileTitle, answer.title);
            }
            if (answer.flags) {
                request.Flags = *answer.flags;
            }
            if (answer.filterIndex) {
                request.nFilterIndex = *answer.filterIndex;
            }
            return answer.result;
        };
        fake.onGetOpenFileName = respond;
        fake.onGetSaveFileName = respond;
    }

    Answer answer;
    std::vector<Recorded> requests;
};

std::string Padded(const std::string& text) {
    std::string buffer = text;
    buffer.resize(261, '\0');
    return buffer;
}

// Every variable of a call, for checking that nothing changed.
auto Variables(const OpenFileNameArgs& a) {
    return std::tie(a.Filename, a.FileTitle, a.FileMustExist, a.MultiSelect, a.ReadOnly,
                    a.HideReadOnly, a.Filter, a.FilterIndex, a.InitDir, a.DlgTitle, a.DefaultExt,
                    a.Owner, a.Flags);
}
auto Variables(const SaveFileNameArgs& a) {
    return std::tie(a.Filename, a.FileTitle, a.OverWritePrompt, a.Filter, a.FilterIndex, a.InitDir,
                    a.DlgTitle, a.DefaultExt, a.Owner, a.Flags);
}

class FileDialogsTest : public ::testing::Test {
protected:
    testing::FakePlatform fake;
    Script script{fake};
    cCommonDialog dialogs{fake};
};

TEST_F(FileDialogsTest, OpenWithFilenameAloneBuildsTheDefaultRequest) {
    OpenFileNameArgs args{.Filename = u"start.lng"};
    script.answer.result = 0;
    dialogs.VBGetOpenFileName(args);

    ASSERT_EQ(script.requests.size(), 1u);
    const Recorded& r = script.requests[0];
    EXPECT_EQ(r.record.lStructSize, 76u);
    EXPECT_EQ(r.record.hwndOwner, 0);
    EXPECT_EQ(r.record.hInstance, 0);
    EXPECT_EQ(r.filter, "All (*.*)\0 *.*\0\0"s);
    EXPECT_EQ(r.record.lpstrCustomFilter, nullptr);
    EXPECT_EQ(r.record.nMaxCustFilter, 0u);
    EXPECT_EQ(r.record.nFilterIndex, 1u);
    EXPECT_EQ(r.file, Padded("start.lng"));
    EXPECT_EQ(r.record.nMaxFile, 260u);
    EXPECT_EQ(r.fileTitle, Padded(""));
    EXPECT_EQ(r.record.nMaxFileTitle, 260u);
    EXPECT_EQ(r.initialDir, std::nullopt);
    EXPECT_EQ(r.title, std::nullopt);
    EXPECT_EQ(r.defExt, std::nullopt);
    EXPECT_EQ(r.record.Flags, OFN_FILEMUSTEXIST);
    EXPECT_EQ(r.record.nFileOffset, 0);
    EXPECT_EQ(r.record.nFileExtension, 0);
    EXPECT_EQ(r.record.lCustData, 0);
    EXPECT_EQ(r.record.lpfnHook, nullptr);
    EXPECT_EQ(r.record.lpTemplateName, nullptr);
}

TEST_F(FileDialogsTest, TextsAndOwnerReachTheRequestAsUtf8) {
    OpenFileNameArgs open{.FileTitle = u"t\u00e9.lng",
                          .Filter = u"\u00dcbersetzung|*.lng",
                          .FilterIndex = 3,
                          .InitDir = u"/home/j\u00fcrgen",
                          .DlgTitle = u"Choose the reference file",
                          .DefaultExt = u"lng",
                          .Owner = 0x1004};
    SaveFileNameArgs save{.InitDir = u"/tmp", .Owner = 0};
    SaveFileNameArgs noOwner{.Owner = -1};
    script.answer.result = 0;
    dialogs.VBGetOpenFileName(open);
    dialogs.VBGetSaveFileName(save);
    dialogs.VBGetSaveFileName(noOwner);

    ASSERT_EQ(script.requests.size(), 3u);
    const Recorded& r = script.requests[0];
    EXPECT_EQ(r.record.hwndOwner, 0x1004);
    EXPECT_EQ(r.filter, "\xC3\x9c"
                        "bersetzung\0*.lng\0\0"s);
    EXPECT_EQ(r.record.nFilterIndex, 3u);
    EXPECT_EQ(r.fileTitle, Padded("t\xC3\xA9.lng"));
    EXPECT_EQ(r.initialDir, "/home/j\xC3\xBCrgen");
    EXPECT_EQ(r.title, "Choose the reference file");
    EXPECT_EQ(r.defExt, "lng");
    // Owner 0 is stored as it is; only -1 leaves the member untouched.
    EXPECT_EQ(script.requests[1].record.hwndOwner, 0);
    EXPECT_EQ(script.requests[1].initialDir, "/tmp");
    EXPECT_EQ(script.requests[1].title, std::nullopt);
    EXPECT_EQ(script.requests[2].record.hwndOwner, 0);
}

TEST_F(FileDialogsTest, FlagWordJoinsTheBooleansAndTheCallersFlags) {
    struct Row {
        const char* name;
        bool save;
        bool fileMustExist;
        bool multiSelect;
        bool readOnly;
        bool hideReadOnly;
        bool overWritePrompt;
        std::int32_t flags;
        DWORD expected;
    };
    constexpr auto explorer = static_cast<std::int32_t>(OFN_EXPLORER);
    constexpr auto hookAndTemplate = static_cast<std::int32_t>(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    const Row rows[] = {
        {"open defaults", false, true, false, false, false, true, 0, 0x1000},
        {"main window", false, true, false, false, true, true, 0, 0x1004},
        {"every open boolean", false, true, true, true, true, true, 0, 0x1205},
        {"open nothing at all", false, false, false, false, false, true, 0, 0},
        {"false removes nothing", false, false, false, false, false, true, 0x1000, 0x1000},
        {"hook and template cleared", false, false, false, false, false, true,
         hookAndTemplate | explorer, 0x80000},
        {"every caller bit", false, false, false, false, false, true, -1, 0xFFFFFF9F},
        {"save defaults", true, true, false, false, false, true, 0, 0x6},
        {"save without prompt", true, true, false, false, false, false, 0, 0x4},
        {"save ignores the open booleans", true, true, true, true, false, false, 0, 0x4},
        {"save hook template explorer", true, true, false, false, false, true,
         hookAndTemplate | explorer, 0x80006},
    };
    script.answer.result = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        script.requests.clear();
        if (row.save) {
            SaveFileNameArgs args{.OverWritePrompt = row.overWritePrompt, .Flags = row.flags};
            dialogs.VBGetSaveFileName(args);
        } else {
            OpenFileNameArgs args{.FileMustExist = row.fileMustExist,
                                  .MultiSelect = row.multiSelect,
                                  .ReadOnly = row.readOnly,
                                  .HideReadOnly = row.hideReadOnly,
                                  .Flags = row.flags};
            dialogs.VBGetOpenFileName(args);
        }
        ASSERT_EQ(script.requests.size(), 1u);
        EXPECT_EQ(script.requests[0].record.Flags, row.expected);
    }
}

TEST_F(FileDialogsTest, ConfirmWritesBackEveryAnswer) {
    OpenFileNameArgs args{.Filename = u"proposed.lng",
                          .FileTitle = u"proposed",
                          .Filter = u"Text|*.txt|Language files (*.lng)|*.lng",
                          .InitDir = u"/srv",
                          .DlgTitle = u"Pick",
                          .DefaultExt = u"lng",
                          .Owner = 0x1008};
    script.answer = {.result = 1,
                     .file = "/srv/fran\xC3\xA7"
                             "ais.lng",
                     .title = "fran\xC3\xA7"
                              "ais.lng",
                     .flags = OFN_FILEMUSTEXIST | OFN_EXTENSIONDIFFERENT,
                     .filterIndex = 2};
    EXPECT_TRUE(dialogs.VBGetOpenFileName(args));

    EXPECT_EQ(args.Filename, u"/srv/fran\u00e7ais.lng");
    EXPECT_EQ(args.FileTitle, u"fran\u00e7ais.lng");
    EXPECT_EQ(args.Flags, 0x1400);
    EXPECT_EQ(args.FilterIndex, 2);
    EXPECT_EQ(args.Filter, u"Language files (*.lng)\0*.lng"s);
    EXPECT_FALSE(args.ReadOnly);
    // The variables that are only read keep their values.
    EXPECT_EQ(args.InitDir, u"/srv");
    EXPECT_EQ(args.DlgTitle, u"Pick");
    EXPECT_EQ(args.DefaultExt, u"lng");
    EXPECT_EQ(args.Owner, 0x1008);
    EXPECT_EQ(dialogs.APIReturn(), 1);
    EXPECT_EQ(dialogs.ExtendedError(), 0);
    EXPECT_EQ(fake.extendedErrorCalls, 0);
}

TEST_F(FileDialogsTest, MainWindowFilterComesBackAsTheChosenPair) {
    OpenFileNameArgs args{.HideReadOnly = true, .Filter = u"Language files (*.lng)|*.lng"};
    script.answer = {.file = "/x/a.lng", .title = "a.lng"};
    ASSERT_TRUE(dialogs.VBGetOpenFileName(args));

    EXPECT_EQ(script.requests[0].record.Flags, 0x1004u);
    EXPECT_EQ(script.requests[0].filter, "Language files (*.lng)\0*.lng\0\0"s);
    EXPECT_EQ(args.Filter, u"Language files (*.lng)\0*.lng"s);
    EXPECT_EQ(args.Filter.size(), 28u);
    EXPECT_EQ(args.FilterIndex, 1);
    EXPECT_EQ(args.Flags, 0x1004);
    EXPECT_EQ(args.Filename, u"/x/a.lng");
}

TEST_F(FileDialogsTest, ReadOnlyBecomesTrueOnlyWhenTheBoxWasTicked) {
    struct Row {
        const char* name;
        bool readOnlyIn;
        DWORD flagsOut;
        bool readOnlyOut;
    };
    const Row rows[] = {
        {"ticked on entry, cleared by the user", true, OFN_FILEMUSTEXIST, true},
        {"clear on entry, ticked by the user", false, OFN_FILEMUSTEXIST | OFN_READONLY, true},
        {"clear throughout", false, OFN_FILEMUSTEXIST, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenFileNameArgs args{.ReadOnly = row.readOnlyIn};
        script.answer = {.file = "/f", .title = "f", .flags = row.flagsOut};
        ASSERT_TRUE(dialogs.VBGetOpenFileName(args));
        EXPECT_EQ(args.ReadOnly, row.readOnlyOut);
        EXPECT_EQ(args.Flags, static_cast<std::int32_t>(row.flagsOut));
    }
}

TEST_F(FileDialogsTest, CancelAndFailureClearTheOutputs) {
    struct Row {
        const char* name;
        bool save;
        BOOL result;
        DWORD platformError; // what CommDlgExtendedError answers
        std::int32_t apiReturn;
        std::int32_t extendedError;
    };
    // Every result but 1 fetches the extended error, 0 included: the real
    // dialogs report their failures with 0, and a plain cancel leaves 0.
    const Row rows[] = {
        {"open cancelled", false, 0, 0, 0, 0},
        {"save cancelled", true, 0, 0, 0, 0},
        {"open fails with 0", false, 0, FNERR_BUFFERTOOSMALL, 0, 0x3003},
        {"save fails with 0", true, 0, CDERR_STRUCTSIZE, 0, 0x1},
        {"open fails with 2", false, 2, FNERR_BUFFERTOOSMALL, 2, 0x3003},
        {"save fails with 2", true, 2, FNERR_BUFFERTOOSMALL, 2, 0x3003},
        {"open fails with -1", false, -1, FNERR_BUFFERTOOSMALL, -1, 0x3003},
        {"save fails with the largest result", true, 0x7FFFFFFF, FNERR_BUFFERTOOSMALL, 0x7FFFFFFF,
         0x3003},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.extendedError = row.platformError;
        fake.extendedErrorCalls = 0;
        // A failing dialog may scribble in its buffers; none of it comes back.
        script.answer = {.result = row.result,
                         .file = "/scribbled",
                         .title = "scribbled",
                         .flags = OFN_READONLY | OFN_EXPLORER,
                         .filterIndex = 1};
        bool confirmed = true;
        std::u16string filename, fileTitle, filter;
        std::int32_t flags = -2, filterIndex = -2;
        bool readOnly = true;
        if (row.save) {
            SaveFileNameArgs args{.Filename = u"a", .FileTitle = u"b", .Flags = 0x8};
            confirmed = dialogs.VBGetSaveFileName(args);
            std::tie(filename, fileTitle, filter, flags, filterIndex) =
                std::tie(args.Filename, args.FileTitle, args.Filter, args.Flags, args.FilterIndex);
        } else {
            OpenFileNameArgs args{
                .Filename = u"a", .FileTitle = u"b", .ReadOnly = true, .Flags = 0x8};
            confirmed = dialogs.VBGetOpenFileName(args);
            std::tie(filename, fileTitle, filter, flags, filterIndex) =
                std::tie(args.Filename, args.FileTitle, args.Filter, args.Flags, args.FilterIndex);
            readOnly = args.ReadOnly;
        }
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(filename, u"");
        EXPECT_EQ(fileTitle, u"");
        EXPECT_EQ(filter, u"");
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(filterIndex, row.save ? 0 : -1);
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(dialogs.APIReturn(), row.apiReturn);
        EXPECT_EQ(dialogs.ExtendedError(), row.extendedError);
        EXPECT_EQ(fake.extendedErrorCalls, 1);
    }
}

TEST_F(FileDialogsTest, EmptyFilterGivesTwoNulsAndComesBackByIndex) {
    struct Row {
        const char* name;
        DWORD returnedIndex;
        std::u16string filter;
    };
    const Row rows[] = {
        {"index 1 gives one NUL", 1, u"\0"s},
        {"index 2 gives nothing", 2, u""},
        {"index 0 gives nothing", 0, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        script.requests.clear();
        OpenFileNameArgs args{.Filter = u""};
        script.answer = {.file = "/f", .title = "f", .filterIndex = row.returnedIndex};
        ASSERT_TRUE(dialogs.VBGetOpenFileName(args));
        EXPECT_EQ(script.requests[0].filter, "\0\0"s);
        EXPECT_EQ(args.Filter, row.filter);
        EXPECT_EQ(args.FilterIndex, static_cast<std::int32_t>(row.returnedIndex));
    }
}

TEST_F(FileDialogsTest, BuffersHoldUpTo260BytesAndOneMoreNul) {
    const std::string longest(260, 'n');
    OpenFileNameArgs args{.Filename = text::FromUtf8(longest),
                          .FileTitle = std::u16string(260, u't')};
    script.answer = {.file = "/ok", .title = "ok"};
    ASSERT_TRUE(dialogs.VBGetOpenFileName(args));
    EXPECT_EQ(script.requests[0].file, longest + '\0');
    EXPECT_EQ(script.requests[0].fileTitle, std::string(260, 't') + '\0');

    // Capacities count bytes of the UTF-8 form: 130 two-byte characters fill
    // the buffer, and 129 come back whole with their NUL.
    const std::u16string accented(130, u'\u00e9');
    SaveFileNameArgs save{.Filename = accented};
    script.answer = {.file = text::ToUtf8(accented.substr(1)), .title = "x"};
    ASSERT_TRUE(dialogs.VBGetSaveFileName(save));
    EXPECT_EQ(script.requests[1].file, text::ToUtf8(accented) + '\0');
    EXPECT_EQ(save.Filename, accented.substr(1));
}

TEST_F(FileDialogsTest, AnswerWithoutNulIsCutAtTheBuffersEnd) {
    fake.onGetOpenFileName = [](OPENFILENAMEA& request) -> BOOL {
        std::memset(request.lpstrFile, 'p', request.nMaxFile);
        std::memset(request.lpstrFileTitle, 'q', request.nMaxFileTitle);
        return 1;
    };
    OpenFileNameArgs args{};
    ASSERT_TRUE(dialogs.VBGetOpenFileName(args));
    EXPECT_EQ(args.Filename, std::u16string(260, u'p'));
    EXPECT_EQ(args.FileTitle, std::u16string(260, u'q'));
}

TEST_F(FileDialogsTest, MultipleSelectionKeepsTheFileBufferUpToItsFirstNul) {
    OpenFileNameArgs args{.MultiSelect = true};
    fake.onGetOpenFileName = [](OPENFILENAMEA& request) -> BOOL {
        std::memcpy(request.lpstrFile, "/srv\0a.lng\0b.lng\0", 18);
        return 1;
    };
    ASSERT_TRUE(dialogs.VBGetOpenFileName(args));
    EXPECT_EQ(args.Filename, u"/srv");
}

TEST_F(FileDialogsTest, ArgumentsThatDoNotFitRaiseBeforeAnyDialog) {
    struct Row {
        const char* name;
        OpenFileNameArgs args;
        bool overflow; // std::overflow_error, else std::invalid_argument
    };
    const Row rows[] = {
        {"Filename of 261 characters", {.Filename = std::u16string(261, u'a')}, false},
        {"FileTitle of 261 characters", {.FileTitle = std::u16string(261, u'a')}, false},
        {"Filename of 261 UTF-8 bytes", {.Filename = u"a" + std::u16string(130, u'\u00e9')}, false},
        {"Filter of 32,767 characters", {.Filter = std::u16string(32767, u'x')}, true},
        {"Filter and Filename both too long: the filter is built first",
         {.Filename = std::u16string(300, u'a'), .Filter = std::u16string(40000, u'|')},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A failed call first, so that the status must be reset by the raise.
        script.answer.result = 7;
        fake.extendedError = 9;
        OpenFileNameArgs failing{};
        dialogs.VBGetOpenFileName(failing);
        ASSERT_EQ(dialogs.APIReturn(), 7);
        const int callsBefore = fake.dialogCalls;

        OpenFileNameArgs args = row.args;
        if (row.overflow) {
            EXPECT_THROW(dialogs.VBGetOpenFileName(args), std::overflow_error);
        } else {
            EXPECT_THROW(dialogs.VBGetOpenFileName(args), std::invalid_argument);
        }
        EXPECT_EQ(fake.dialogCalls, callsBefore);
        EXPECT_EQ(Variables(args), Variables(row.args));
        EXPECT_EQ(dialogs.APIReturn(), 0);
        EXPECT_EQ(dialogs.ExtendedError(), 0);
    }

    SaveFileNameArgs save{.Filename = std::u16string(261, u'a')};
    const SaveFileNameArgs before = save;
    EXPECT_THROW(dialogs.VBGetSaveFileName(save), std::invalid_argument);
    EXPECT_EQ(Variables(save), Variables(before));
    save = {.Filter = std::u16string(32767, u'|')};
    EXPECT_THROW(dialogs.VBGetSaveFileName(save), std::overflow_error);
}

TEST_F(FileDialogsTest, StatusDescribesTheLastDialogCall) {
    EXPECT_EQ(dialogs.APIReturn(), 0);
    EXPECT_EQ(dialogs.ExtendedError(), 0);

    fake.extendedError = 0x3002;
    script.answer = {.result = 2};
    OpenFileNameArgs open{};
    dialogs.VBGetOpenFileName(open);
    EXPECT_EQ(dialogs.APIReturn(), 2);
    EXPECT_EQ(dialogs.ExtendedError(), 0x3002);

    // The title query leaves the status alone.
    fake.onGetFileTitle = [](LPCSTR, LPSTR title, WORD) -> SHORT {
        std::memcpy(title, "a.lng", 6);
        return 0;
    };
    std::u16string file = u"/x/a.lng";
    EXPECT_EQ(dialogs.VBGetFileTitle(file), u"a.lng");
    EXPECT_EQ(dialogs.APIReturn(), 2);
    EXPECT_EQ(dialogs.ExtendedError(), 0x3002);

    // A plain cancel, after which the platform holds no code.
    fake.extendedError = 0;
    script.answer = {.result = 0};
    SaveFileNameArgs save{};
    dialogs.VBGetSaveFileName(save);
    EXPECT_EQ(dialogs.APIReturn(), 0);
    EXPECT_EQ(dialogs.ExtendedError(), 0);

    script.answer = {.result = 5};
    dialogs.VBGetSaveFileName(save);
    script.answer = {.result = 1, .file = "/f", .title = "f"};
    EXPECT_TRUE(dialogs.VBGetOpenFileName(open));
    EXPECT_EQ(dialogs.APIReturn(), 1);
    EXPECT_EQ(dialogs.ExtendedError(), 0);
}

TEST_F(FileDialogsTest, FileTitleAsksThePlatformWithA260ByteBuffer) {
    struct Row {
        const char* name;
        std::u16string file;
        SHORT result;
        std::string written;
        std::u16string expected;
        std::u16string fileAfter;
    };
    const Row rows[] = {
        {"title", u"/srv/a.lng", 0, "a.lng", u"a.lng", u"/srv/a.lng"},
        {"non-ASCII title", u"/srv/\u00e9t\u00e9.lng", 0, "\xC3\xA9t\xC3\xA9.lng",
         u"\u00e9t\u00e9.lng", u"/srv/\u00e9t\u00e9.lng"},
        {"needs a bigger buffer", u"/srv/a.lng", 6, "a.lng", u"", u"/srv/a.lng"},
        {"no file name", u"/srv/", -1, "", u"", u"/srv/"},
        {"lone surrogate comes back converted", u"/a\xD800", 0, "x", u"x", u"/a\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string seenFile, seenBuffer;
        WORD seenCapacity = 0;
        fake.onGetFileTitle = [&](LPCSTR file, LPSTR title, WORD capacity) -> SHORT {
            seenFile = file;
            seenCapacity = capacity;
            seenBuffer.assign(title, capacity);
            std::memcpy(title, row.written.c_str(), row.written.size() + 1);
            return row.result;
        };
        std::u16string file = row.file;
        EXPECT_EQ(dialogs.VBGetFileTitle(file), row.expected);
        EXPECT_EQ(seenFile, text::ToUtf8(row.file));
        EXPECT_EQ(seenCapacity, 260);
        EXPECT_EQ(seenBuffer, std::string(260, '\0'));
        EXPECT_EQ(file, row.fileAfter);
    }

    // A title that fills the buffer without a NUL is cut at its end.
    fake.onGetFileTitle = [](LPCSTR, LPSTR title, WORD capacity) -> SHORT {
        std::memset(title, 'z', capacity);
        return 0;
    };
    std::u16string file = u"/z";
    EXPECT_EQ(dialogs.VBGetFileTitle(file), std::u16string(260, u'z'));
}

} // namespace
} // namespace tesmora
