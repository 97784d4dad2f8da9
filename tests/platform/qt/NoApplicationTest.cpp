// Every dialog of the Qt platform in a process without a QApplication: there
// is no widget to be had, so each refuses the sound request with one code
// instead of aborting the program.
#include "dialogs/cCommonDialog.h"
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "platform/PrintRecords.h"
#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>
#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace tesmora::platform {
namespace {

/// One dialog, called with a request that a running application would show.
struct Row {
    const char* name;
    std::function<BOOL(QtPlatform&)> call;
    // The expected return differs between dialogs, while the extended error is the same for each
    // row.
    BOOL failure;
};

// Compares the record's own bytes before and after the call. Pointers count by their value only: a
// change in a buffer they point to would not be noticed here.
template <typename Record>
BOOL CallUnchanged(Record& record, const std::function<BOOL(Record&)>& call) {
    const Record before = record;
    const BOOL result = call(record);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0) << "the request was changed";
    return result;
}

BOOL OpenOrSave(QtPlatform& platform, bool save) {
    // The buffer is zeroed, so the proposed name is empty, and it lives in this function until the
    // call has returned.
    std::array<char, 260> file{};
    OPENFILENAMEA record{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.lpstrFile = file.data();
    record.nMaxFile = static_cast<DWORD>(file.size());
    // The record type is spelled out because it cannot be deduced from a lambda, which is not
    // itself a std::function. The same holds for the calls below.
    return CallUnchanged<OPENFILENAMEA>(record, [&](OPENFILENAMEA& r) {
        return save ? platform.GetSaveFileNameA(r) : platform.GetOpenFileNameA(r);
    });
}

BOOL Color(QtPlatform& platform) {
    std::array<COLORREF, CustomColorCount> custom{};
    CHOOSECOLORA record{};
    record.lStructSize = ChooseColorRecordSize;
    record.lpCustColors = custom.data();
    return CallUnchanged<CHOOSECOLORA>(record,
                                       [&](CHOOSECOLORA& r) { return platform.ChooseColorA(r); });
}

BOOL Font(QtPlatform& platform) {
    LOGFONTA logFont{};
    CHOOSEFONTA record{};
    record.lStructSize = ChooseFontRecordSize;
    record.lpLogFont = &logFont;
    // The second flag asks for the dialog to start from logFont, so lpLogFont has to point to a
    // real structure.
    record.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    return CallUnchanged<CHOOSEFONTA>(record,
                                      [&](CHOOSEFONTA& r) { return platform.ChooseFontA(r); });
}

BOOL Print(QtPlatform& platform) {
    PRINTDLGA record{};
    record.lStructSize = PrintDlgStructSize;
    // Asks for a device context as well, a result that the unchanged record shows was not
    // delivered.
    record.Flags = PD_RETURNDC;
    return CallUnchanged<PRINTDLGA>(record, [&](PRINTDLGA& r) { return platform.PrintDlgA(r); });
}

BOOL PageSetup(QtPlatform& platform) {
    PAGESETUPDLGA record{};
    record.lStructSize = PageSetupDlgStructSize;
    record.Flags = PSD_INTHOUSANDTHSOFINCHES;
    return CallUnchanged<PAGESETUPDLGA>(
        record, [&](PAGESETUPDLGA& r) { return platform.PageSetupDlgA(r); });
}

// The colour and font dialogs answer a failure with a result that is neither
// a confirmation nor a cancel; the others with 0.
constexpr BOOL ColorFontFailure = -1;

// OpenOrSave needs a lambda to fix its second argument; the other functions already have the
// signature of Row::call.
const Row Rows[] = {
    {"OpenFile", [](QtPlatform& p) { return OpenOrSave(p, false); }, 0},
    {"SaveFile", [](QtPlatform& p) { return OpenOrSave(p, true); }, 0},
    {"Color", Color, ColorFontFailure},
    {"Font", Font, ColorFontFailure},
    {"Print", Print, 0},
    {"PageSetup", PageSetup, 0},
};

TEST(NoApplicationTest, EveryDialogRefusesWithOneCodeAndLeavesTheRequest) {
    // With an application object present the rows would test something else, and a dialog could
    // open and wait for input, so the test stops here.
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "this program must run without one";
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        // A new platform for each row keeps the previous row's error code and memory blocks out of
        // the checks below.
        QtPlatform platform;
        EXPECT_EQ(row.call(platform), row.failure);
        EXPECT_EQ(platform.CommDlgExtendedError(), CDERR_INITIALIZATION);
        // A refusal must leave no global memory behind, because the caller gets no handle with
        // which to free it.
        EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    }
}

TEST(NoApplicationTest, TheWrapperTakesTheRefusalAsAFailureWithItsCode) {
    QtPlatform platform;
    cCommonDialog dialog(platform);
    ChooseColorArgs color;
    // Any colour other than -1 will do: the last check then shows that the failed call overwrote
    // it.
    color.Color = 0x123456;
    EXPECT_FALSE(dialog.VBChooseColor(color));
    // The wrapper keeps the platform's raw result, -1, next to its own plain false, so a caller
    // can still tell a failure from a cancel.
    EXPECT_EQ(dialog.APIReturn(), ColorFontFailure);
    EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(CDERR_INITIALIZATION));
    EXPECT_EQ(color.Color, -1);
}

} // namespace
} // namespace tesmora::platform
