// The records' texts in an ANSI code page that is not UTF-8: Windows-1252, the
// code page Wine gives a program without the manifest in an English locale.
// The limits count that code page's bytes, and a character it lacks becomes
// its stand-in.
#include "dialogs/FaceName.h"
#include "dialogs/cCommonDialog.h"
#include "platform/FileDialogRecords.h"
#include "platform/NarrowText.h"
#include "platform/win32/SystemProbe.h"
#include "support/FakePlatform.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tesmora {
namespace {

using namespace platform;

class AnsiCodePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::system::AnsiCodePage() != 1252) {
            GTEST_SKIP() << "the ANSI code page here is " << testing::system::AnsiCodePage()
                         << ", not 1252";
        }
    }
};

TEST_F(AnsiCodePageTest, TextsConvertThroughTheCodePage) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string bytes;
    };
    const Row rows[] = {
        {"a letter of the code page", u"fran\u00e7ais",
         "fran\xe7"
         "ais"},
        {"the euro sign", u"\u20ac", "\x80"},
        {"NULs kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"a character the code page lacks", u"\u65e5", "?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToNarrow(row.text), row.bytes);
    }
    EXPECT_EQ(FromNarrow("fran\xe7"
                         "ais\x80"),
              u"fran\u00e7ais\u20ac");
}

TEST_F(AnsiCodePageTest, TheFileBufferCountsTheCodePagesBytes) {
    testing::FakePlatform fake;
    std::string file;
    fake.onGetOpenFileName = [&](OPENFILENAMEA& request) {
        file.assign(request.lpstrFile, request.nMaxFile);
        return 0;
    };
    cCommonDialog dialog(fake);
    // 260 letters are 260 bytes here, where UTF-8 would need 520.
    OpenFileNameArgs fits{.Filename = std::u16string(260, u'\u00e9')};
    dialog.VBGetOpenFileName(fits);
    EXPECT_EQ(file, std::string(260, '\xe9'));

    OpenFileNameArgs tooLong{.Filename = std::u16string(261, u'\u00e9')};
    EXPECT_THROW(dialog.VBGetOpenFileName(tooLong), std::invalid_argument);
}

TEST_F(AnsiCodePageTest, TheFaceNameFieldCountsTheCodePagesBytes) {
    std::array<char, 32> field{};
    detail::TextToBytes(field, std::u16string(40, u'\u00e9'));
    EXPECT_EQ(std::string(field.data(), field.size()), std::string(31, '\xe9') + '\0');
    EXPECT_EQ(detail::BytesToText(field), std::u16string(31, u'\u00e9') + u'\0');
}

} // namespace
} // namespace tesmora
