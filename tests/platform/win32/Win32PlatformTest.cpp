// The real Windows platform, on the system's own DLLs (under Wine in the
// test run), in the calls that need no display: records the system refuses,
// file titles, system colours, the OLE font, memory blocks and the default
// printer. Where Wine answers differently from the stand-in, Wine is right.
#include "platform/win32/Win32Platform.h"

#include "dialogs/cCommonDialog.h"
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "platform/FontObject.h"
#include "platform/PrintRecords.h"
#include "platform/win32/OleFont.h"
#include "platform/win32/SystemProbe.h"
#include "platform/win32/Win32PrinterObject.h"
#include "support/NamedRows.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tesmora {
namespace {

using namespace platform;
using namespace std::string_literals;
namespace system = testing::system;

/// The real platform, except that every dialog record announces a size one
/// byte short, which the system refuses before it shows anything.
class ShortRecords final : public IPlatform {
public:
    BOOL GetOpenFileNameA(OPENFILENAMEA& r) override { return real.GetOpenFileNameA(Short(r)); }
    BOOL GetSaveFileNameA(OPENFILENAMEA& r) override { return real.GetSaveFileNameA(Short(r)); }
    SHORT GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) override {
        return real.GetFileTitleA(file, title, capacity);
    }
    // Forwarded untouched, so the code the wrapper reads is the one the system set when it refused
    // the shortened record.
    DWORD CommDlgExtendedError() override { return real.CommDlgExtendedError(); }
    BOOL ChooseColorA(CHOOSECOLORA& r) override { return real.ChooseColorA(Short(r)); }
    BOOL ChooseFontA(CHOOSEFONTA& r) override { return real.ChooseFontA(Short(r)); }
    COLORREF GetSysColor(INT index) override { return real.GetSysColor(index); }
    float ScreenTwipsPerPixelY() override { return real.ScreenTwipsPerPixelY(); }
    HDC CurrentPrinterDC() override { return real.CurrentPrinterDC(); }
    BOOL PrintDlgA(PRINTDLGA& r) override { return real.PrintDlgA(Short(r)); }
    BOOL PageSetupDlgA(PAGESETUPDLGA& r) override { return real.PageSetupDlgA(Short(r)); }
    IGlobalMemory& Memory() override { return real.Memory(); }

private:
    // Works on any record with an lStructSize member, so one helper serves the file, colour, font,
    // print and page records. It changes the caller's record in place, so the size must already be
    // filled in when the record arrives here.
    template <typename Record> static Record& Short(Record& record) {
        --record.lStructSize;
        return record;
    }
    Win32Platform real;
};

// Wine's colour and font dialogs do not look at lStructSize: they would go
// on to open, so they have no row here.
struct RefusedRecordCase {
    const char* name;
    // Makes one wrapper call and returns whether it was confirmed. The argument record lives only
    // inside the row's lambda, so what the call left in it must be checked there, before
    // returning.
    std::function<bool(cCommonDialog&)> call;
};
using testing::PrintTo;

class RefusedRecordTest : public ::testing::TestWithParam<RefusedRecordCase> {};

// A false result alone could also be a cancel. The extended error settles it: CDERR_STRUCTSIZE can
// only come from a system that looked at the size and refused the record.
TEST_P(RefusedRecordTest, AWrongSizeFailsWithZeroAndTheStructSizeCode) {
    ShortRecords platform;
    cCommonDialog dialog(platform);
    EXPECT_FALSE(GetParam().call(dialog));
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(CDERR_STRUCTSIZE));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, RefusedRecordTest,
    ::testing::Values(RefusedRecordCase{"open",
                                        [](cCommonDialog& d) {
                                            OpenFileNameArgs args{.Filename = u"C:\\a.lng"};
                                            const bool confirmed = d.VBGetOpenFileName(args);
                                            EXPECT_EQ(args.FilterIndex, -1)
                                                << "the cancel path was taken";
                                            return confirmed;
                                        }},
                      RefusedRecordCase{"save",
                                        [](cCommonDialog& d) {
                                            SaveFileNameArgs args{.Filename = u"C:\\a.lng"};
                                            return d.VBGetSaveFileName(args);
                                        }},
                      RefusedRecordCase{"print",
                                        [](cCommonDialog& d) {
                                            // A failed call must hand the caller's value back: 3
                                            // goes in and 3 must come out, with no half-filled
                                            // answer copied over it.
                                            PrintDlgArgs args{.Copies = 3};
                                            const bool confirmed = d.VBPrintDlg(args);
                                            EXPECT_EQ(args.Copies, 3);
                                            return confirmed;
                                        }},
                      RefusedRecordCase{"page_setup",
                                        [](cCommonDialog& d) {
                                            // The same rule for a margin: the 2 set here must
                                            // survive the refused call.
                                            PageSetupDlgArgs args{.LeftMargin = 2};
                                            const bool confirmed = d.VBPageSetupDlg(args);
                                            EXPECT_EQ(args.LeftMargin, 2);
                                            return confirmed;
                                        }}),
    testing::RowName{});

// Takes each path through the wrapper, which converts it to the ANSI code page for the system and
// back. The title keeps its extension, and only the last separator counts. A path that names no
// single file, such as one ending in a separator or holding a wildcard, gives an empty title
// rather than an exception.
TEST(Win32PlatformTest, FileTitleIsTheNameAfterTheLastSeparator) {
    struct Row {
        const char* name;
        std::u16string file;
        std::u16string title; // empty: the system refuses the path
    };
    const Row rows[] = {
        {"folder and name", u"C:\\folder\\english.lng", u"english.lng"},
        {"name alone", u"english.lng", u"english.lng"},
        {"forward slashes", u"C:/x/y.lng", u"y.lng"},
        {"shared folder", u"\\\\server\\share\\f.txt", u"f.txt"},
        {"several dots", u"C:\\a\\b.c.d", u"b.c.d"},
        {"blanks kept", u"C:\\a\\ spaced .lng", u" spaced .lng"},
        {"a character beyond ASCII", u"C:\\a\\fran\u00e7ais.lng", u"fran\u00e7ais.lng"},
        {"a folder", u"C:\\folder\\", u""},
        {"a drive alone", u"C:", u""},
        {"a wildcard", u"C:\\a\\b*.lng", u""},
        {"empty", u"", u""},
    };
    Win32Platform platform;
    cCommonDialog dialog(platform);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The call gets a copy, so that what it leaves in the path can be compared with the
        // untouched row. The c with a cedilla tests this best: in UTF-8 it is two bytes, C3 A7,
        // which must come back as one UTF-16 unit.
        std::u16string file = row.file;
        EXPECT_EQ(dialog.VBGetFileTitle(file), row.title);
        EXPECT_EQ(file, row.file) << "the round trip through the code page keeps the path";
    }
}

// Calls the platform directly, because here the test must choose the capacity. Three bytes cannot
// hold the title, so the answer is the size needed: 11 characters of "english.lng" plus the
// closing NUL make 12. A negative answer would mean a refused path instead.
TEST(Win32PlatformTest, FileTitleAsksForTheSizeItNeeds) {
    Win32Platform platform;
    char title[3] = {};
    EXPECT_EQ(platform.GetFileTitleA("C:\\a\\english.lng", title, sizeof(title)), 12);
}

// 65001 is CP_UTF8. The system functions ending in A read and write their strings in this code
// page, so file names outside a machine's regional code page depend on it.
TEST(Win32PlatformTest, TheProgramsRunInTheUtf8CodePage) {
    // The test programs carry the programs' manifest.
    EXPECT_EQ(system::AnsiCodePage(), 65001u);
}

// Compares all 16 custom colours with the system's answers for the same indices. The loop alone
// would also pass if both sides answered one value throughout, so the last check needs two entries
// that differ; COLOR_WINDOW is 5 and COLOR_WINDOWTEXT is 8, both within the 16.
TEST(Win32PlatformTest, CustomColoursStartAsTheSystemColours) {
    Win32Platform platform;
    cCommonDialog dialog(platform);
    for (std::int16_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.CustomColor(i), static_cast<std::int32_t>(system::SysColor(i)));
    }
    // The window's background and its text differ on every theme.
    EXPECT_NE(dialog.CustomColor(COLOR_WINDOW), dialog.CustomColor(COLOR_WINDOWTEXT));
}

// An inch has 1440 twips, so a screen of 96 pixels per inch gives 1440 / 96 = 15 twips per pixel.
TEST(Win32PlatformTest, PixelHeightComesFromTheScreen) {
    Win32Platform platform;
    EXPECT_FLOAT_EQ(platform.ScreenTwipsPerPixelY(),
                    1440.0f / static_cast<float>(system::ScreenPixelsPerInch()));
}

// The expected sizes hold only at 96 dpi, so another resolution stops the test before the rows
// run.
TEST(OleFontTest, SizeKeepsToThePixelGrid) {
    // At 96 dpi a point is 4/3 pixels: 10 points are 13.33 pixels, which the
    // font keeps as 13 pixels, that is 9.75 points.
    ASSERT_EQ(system::ScreenPixelsPerInch(), 96);
    struct Row {
        const char* name;
        // Both sizes are in the units of CY, ten-thousandths: 97500 is 9.75 points.
        std::int64_t size;
        std::int64_t readBack;
    };
    // Only the first row falls between two pixels. The others are whole pixels, for example 8.25 *
    // 4 / 3 = 11, and must come back unchanged.
    const Row rows[] = {
        {"ten points", 100000, 97500},
        {"twelve points, 16 pixels", 120000, 120000},
        {"ten and a half, 14 pixels", 105000, 105000},
        {"eight and a quarter, 11 pixels", 82500, 82500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OleFont font(u"Arial", CY{row.size});
        EXPECT_EQ(font.GetProperty(DISPID_FONT_SIZE), Variant(CY{row.readBack}));
    }
}

TEST(OleFontTest, PropertiesByDispatchId) {
    // The font answers the name of the face it found, so the faces are ones
    // the test machine has (the DejaVu fonts that the build installs).
    OleFont font(u"DejaVu Sans", CY{100000});
    // Only a face and a size were given, so the font must start plain: weight 400 is the normal
    // weight, and bold is false with it.
    EXPECT_EQ(font.GetProperty(DISPID_FONT_NAME), Variant(u"DejaVu Sans"s));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(false));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_WEIGHT), Variant(SHORT{400}));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_ITALIC), Variant(false));

    // What the font dialog's answer writes: numbers for the booleans, the
    // bold bit first and the weight last.
    font.PutProperty(DISPID_FONT_BOLD, LONG{0x100});
    // Bold and weight are two views of one setting, so writing bold moved the weight from 400 to
    // 700. The value written, 0x100, has a zero low byte; a conversion that kept only that byte
    // would read it as false.
    EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_WEIGHT), Variant(SHORT{700}));
    // Any nonzero number counts as true, so both 0xFF and 1 switch their property on, while 0
    // leaves underlining off.
    font.PutProperty(DISPID_FONT_ITALIC, BYTE{0xFF});
    font.PutProperty(DISPID_FONT_UNDER, BYTE{0});
    font.PutProperty(DISPID_FONT_STRIKE, BYTE{1});
    // Takes back the bold written above, since the later of the two writes wins. Written before
    // the bold bit, this 400 would be replaced by 700.
    font.PutProperty(DISPID_FONT_WEIGHT, LONG{400});
    // A floating-point size is in whole points and reads back as CY: 12.0 becomes 120000. At 96
    // dpi that is exactly 16 pixels, so no rounding blurs the comparison.
    font.PutProperty(DISPID_FONT_SIZE, 12.0);
    // The s suffix keeps the full length of the literal, including the NUL and the text after it.
    // Without it the string would end at the NUL and the cut would not be tested.
    font.PutProperty(DISPID_FONT_NAME, u"DejaVu Serif\0 Condensed"s);
    EXPECT_EQ(font.GetProperty(DISPID_FONT_ITALIC), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_UNDER), Variant(false));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_STRIKE), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(false));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_SIZE), Variant(CY{120000}));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_NAME), Variant(u"DejaVu Serif"s))
        << "the font keeps the name before the first NUL";

    // An id the font does not answer and a text that is no number both surface as
    // std::runtime_error.
    EXPECT_THROW(font.GetProperty(99), std::runtime_error);
    EXPECT_THROW(font.PutProperty(DISPID_FONT_SIZE, u"large"s), std::runtime_error);
}

TEST(Win32PlatformTest, MemoryBlocksAreTheSystemsOwn) {
    Win32Platform platform;
    IGlobalMemory& memory = platform.Memory();
    const HGLOBAL block = memory.GlobalAlloc(122);
    ASSERT_NE(block, 0);
    // The system may round a block up, so the size is only bounded from below; byte 121 is the
    // last one that was asked for.
    EXPECT_GE(memory.GlobalSize(block), 122u);
    auto* bytes = static_cast<unsigned char*>(memory.GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0) << "zero-filled";
    EXPECT_EQ(bytes[121], 0) << "zero-filled";
    std::memcpy(bytes, "settings", 8);
    EXPECT_FALSE(memory.GlobalUnlock(block)) << "no lock is left";
    // A pointer from GlobalLock counts only while the lock is held, so the block is locked again
    // instead of reusing bytes. The text must still be there.
    EXPECT_EQ(std::memcmp(memory.GlobalLock(block), "settings", 8), 0);
    memory.GlobalUnlock(block);
    // GlobalFree answers 0 on success and the handle itself on failure. The second lock has to be
    // released first.
    EXPECT_EQ(memory.GlobalFree(block), 0);
    // A null handle is answered with null and 0, not with an exception.
    EXPECT_EQ(memory.GlobalLock(0), nullptr);
    EXPECT_EQ(memory.GlobalSize(0), 0u);
}

// PD_RETURNDEFAULT makes the system fill in the record from the default printer without opening a
// window, so this path can run unattended.
TEST(Win32PlatformTest, PrintDialogAnswersForTheDefaultPrinterWithoutShowingItself) {
    Win32Platform platform;
    cCommonDialog dialog(platform);
    PrintDlgArgs args{.Copies = 5};
    args.Flags = static_cast<std::int32_t>(PD_RETURNDEFAULT);
    const bool confirmed = dialog.VBPrintDlg(args);
    // The probe decides which outcome is right, so a wrapper that wrongly reports a missing
    // printer still fails the test.
    if (!system::HasDefaultPrinter()) {
        // The system's failure comes as 0; the wrapper still tells it from a cancel.
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(PDERR_NODEFAULTPRN));
        EXPECT_EQ(args.Copies, 5);
        EXPECT_THROW(platform.CurrentPrinterDC(), std::runtime_error);
        // Leaves the test here. A check that failed above still counts as a failure, not as a
        // skip.
        GTEST_SKIP() << "Wine has no printer here: only the failure without one was checked";
    }
    ASSERT_TRUE(confirmed) << "extended error " << dialog.ExtendedError();
    EXPECT_EQ(dialog.APIReturn(), 1);
    // The handle travels as a 32-bit number, so the device itself is asked whether it is a
    // printer; a nonzero value alone would prove little.
    EXPECT_TRUE(system::IsPrinterDC(args.hdc));
    // The printer's own count may replace the 5, so only the lower bound is certain.
    EXPECT_GE(args.Copies, 1);
    EXPECT_TRUE(system::IsPrinterDC(platform.CurrentPrinterDC()));
}

TEST(Win32PlatformTest, PageSetupAnswersForTheDefaultPrinterWithoutShowingItself) {
    Win32Platform platform;
    cCommonDialog dialog(platform);
    // Zero is no paper size, so it serves both outcomes: it must remain after a failure and give
    // way to a positive number after a success.
    PageSetupDlgArgs args{.PaperSize = 0};
    args.Flags = static_cast<std::int32_t>(PSD_RETURNDEFAULT);
    const bool confirmed = dialog.VBPageSetupDlg(args);
    if (!system::HasDefaultPrinter()) {
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(PDERR_NODEFAULTPRN));
        EXPECT_EQ(args.PaperSize, 0);
        GTEST_SKIP() << "Wine has no printer here: only the failure without one was checked";
    }
    ASSERT_TRUE(confirmed) << "extended error " << dialog.ExtendedError();
    EXPECT_GT(args.PaperSize, 0);
    EXPECT_TRUE(args.Orientation == DMORIENT_PORTRAIT || args.Orientation == DMORIENT_LANDSCAPE);
}

TEST(Win32PrinterObjectTest, WritesGoThroughTheDriver) {
    if (!system::HasDefaultPrinter()) {
        // Without a default printer the constructor itself throws, so no half-usable object
        // exists.
        EXPECT_THROW(Win32PrinterObject{}, std::runtime_error);
        GTEST_SKIP() << "Wine has no printer here: only the failure without one was checked";
    }
    Win32PrinterObject printer;
    printer.PutProperty("Copies", 2);
    EXPECT_EQ(printer.GetProperty("Copies"), 2);
    printer.PutProperty("Orientation", DMORIENT_LANDSCAPE);
    EXPECT_EQ(printer.GetProperty("Orientation"), DMORIENT_LANDSCAPE);
    printer.PutProperty("PaperSize", DMPAPER_A4);
    EXPECT_EQ(printer.GetProperty("PaperSize"), DMPAPER_A4);
    // An unknown property name is refused for writing and for reading alike. Copies, written
    // first, is read once more at the end to show that neither the other writes nor the refusals
    // disturbed it.
    EXPECT_THROW(printer.PutProperty("Colour", 1), std::runtime_error);
    EXPECT_THROW(printer.GetProperty("Colour"), std::runtime_error);
    EXPECT_EQ(printer.GetProperty("Copies"), 2) << "a refused write changes nothing";
}

TEST(Win32PrinterObjectTest, ThePrintDialogHandsTheDefaultPrintersSettingsOver) {
    if (!system::HasDefaultPrinter()) {
        GTEST_SKIP() << "Wine has no printer here";
    }
    Win32PrinterObject printer;
    // These writes move the object away from the usual defaults, so that the dialog's answer has
    // something visible to overwrite.
    printer.PutProperty("Orientation", DMORIENT_LANDSCAPE);
    printer.PutProperty("Copies", 3);

    // The dialog answers with the default printer's own settings, which the
    // wrapper writes into the object.
    Win32Platform platform;
    cCommonDialog dialog(platform);
    // The record holds only a pointer, so printer must outlive the call.
    PrintDlgArgs args{.Printer = &printer};
    args.Flags = static_cast<std::int32_t>(PD_RETURNDEFAULT);
    ASSERT_TRUE(dialog.VBPrintDlg(args)) << "extended error " << dialog.ExtendedError();
    // A fresh object with no writes of its own shows the default printer's settings, the yardstick
    // for the checks below. Copies is compared with args instead, as both must carry the count the
    // dialog answered.
    Win32PrinterObject defaults;
    EXPECT_EQ(printer.GetProperty("Copies"), args.Copies);
    EXPECT_EQ(printer.GetProperty("Orientation"), defaults.GetProperty("Orientation"));
    EXPECT_EQ(printer.GetProperty("PaperSize"), defaults.GetProperty("PaperSize"));
    EXPECT_EQ(printer.GetProperty("PrintQuality"), defaults.GetProperty("PrintQuality"));
}

} // namespace
} // namespace tesmora
