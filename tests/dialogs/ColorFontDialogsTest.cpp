// The colour dialog, the custom colours and the font dialog of the wrapper, on
// the scripted platform: the records they build, the order in which they talk
// to the font object, and what each outcome leaves with the caller.
#include "dialogs/cCommonDialog.h"
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/StdFont.h"
#include "support/FakePlatform.h"
#include "support/NamedRows.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tesmora::platform;
using tesmora::cCommonDialog;
using tesmora::ChooseColorArgs;
using tesmora::ChooseFontArgs;
using tesmora::testing::FakePlatform;

using namespace std::string_literals;

using tesmora::testing::PrintTo;
using tesmora::testing::RowName;

constexpr std::int32_t Unset = 0x7E7E7E7E;

// The platform's colours are unsigned and the dialog object's are signed 32-bit numbers. The cast
// makes them comparable.
std::int32_t SysColor(const FakePlatform& fake, std::size_t index) {
    return static_cast<std::int32_t>(fake.sysColors[index]);
}

// ---------------------------------------------------------------------------
// Custom colours

TEST(CustomColorTest, AnyReadFillsTheTableFromTheSystemColours) {
    struct Row {
        const char* name;
        std::int16_t index;
        std::optional<std::size_t> systemColor; // none: the read answers -1
    };
    const Row rows[] = {
        {"first entry", 0, 0},
        {"last entry", 15, 15},
        {"a middle entry", 7, 7},
        {"just below", -1, std::nullopt},
        {"just above", 16, std::nullopt},
        {"most negative index", std::numeric_limits<std::int16_t>::min(), std::nullopt},
        {"largest index", std::numeric_limits<std::int16_t>::max(), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePlatform fake;
        cCommonDialog dialog(fake);
        const std::int32_t expected = row.systemColor ? SysColor(fake, *row.systemColor) : -1;
        EXPECT_EQ(dialog.CustomColor(row.index), expected);
        // Sixteen queries in the rows with a bad index too: the table is filled whether or not the
        // index is in range.
        EXPECT_EQ(fake.sysColorCalls, 16);
        // Blanking the platform's colours tells a kept table from one that is read afresh. Entry 4
        // must still equal the default of a new FakePlatform, which this line did not touch.
        fake.sysColors.fill(0);
        EXPECT_EQ(dialog.CustomColor(4), SysColor(FakePlatform{}, 4)) << "the table filled once";
    }
}

TEST(CustomColorTest, WritesReachOnlyTheIndexesZeroToFifteen) {
    FakePlatform fake;
    cCommonDialog dialog(fake);
    std::array<std::int32_t, 16> expected{};
    // The expected table starts as the system colours. Entries 3 and 9 are then changed along with
    // the writes below.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i] = SysColor(fake, i);
    }

    // The first write fills the table before it stores, so entry 4 is the
    // system colour and entry 3 the written value.
    dialog.CustomColor(3, 0x00ABCDEF);
    expected[3] = 0x00ABCDEF;
    EXPECT_EQ(fake.sysColorCalls, 16);
    // The value is not examined.
    dialog.CustomColor(9, -1);
    // A stored -1 reads back like the answer for an index out of range; the table does not treat
    // it as special.
    expected[9] = -1;
    // 16 and -1 lie next to entries 15 and 0, so a limit that is off by one would show in the
    // comparison of the whole table.
    dialog.CustomColor(16, 0x111111);
    dialog.CustomColor(-1, 0x222222);
    dialog.CustomColor(std::numeric_limits<std::int16_t>::min(), 0x333333);

    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.CustomColor(static_cast<std::int16_t>(i)), expected[i]);
    }
    // Still the sixteen queries of the first write: four more writes and sixteen reads did not
    // fill the table again.
    EXPECT_EQ(fake.sysColorCalls, 16);
}

TEST(CustomColorTest, ABadIndexWriteStillFillsTheTable) {
    FakePlatform fake;
    cCommonDialog dialog(fake);
    dialog.CustomColor(16, 0x123456);
    EXPECT_EQ(fake.sysColorCalls, 16);
    // With the platform blanked, a system colour in entry 0 must come from the fill that the
    // refused write set off.
    fake.sysColors.fill(0);
    EXPECT_EQ(dialog.CustomColor(0), SysColor(FakePlatform{}, 0));
}

// ---------------------------------------------------------------------------
// The colour dialog's request

struct ColorRequestCase {
    const char* name;
    ChooseColorArgs args;
    // The flag word the platform must receive, as opposed to the one in args.
    DWORD flags;
    HWND owner;
};

class ChooseColorRequestTest : public ::testing::TestWithParam<ColorRequestCase> {};

TEST_P(ChooseColorRequestTest, BuildsTheRequestFromTheArguments) {
    const ColorRequestCase& row = GetParam();
    FakePlatform fake;
    // Holds a copy of the record as the platform saw it. If it stays empty, no dialog was opened.
    std::optional<CHOOSECOLORA> seen;
    fake.onChooseColor = [&](CHOOSECOLORA& request) {
        seen = request;
        return 0;
    };
    cCommonDialog dialog(fake);
    // The call writes its outcome into its arguments, and the row is const. This dialog answers 0,
    // so Color comes back as -1, and the colour check below has to use the row's value.
    ChooseColorArgs args = row.args;
    dialog.VBChooseColor(args);

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Flags, row.flags);
    // The size of the record in the 32-bit Windows layout: nine members of four bytes.
    EXPECT_EQ(seen->lStructSize, 36u);
    EXPECT_EQ(seen->hwndOwner, row.owner);
    EXPECT_EQ(seen->rgbResult, static_cast<COLORREF>(row.args.Color));
    EXPECT_NE(seen->lpCustColors, nullptr);
    EXPECT_EQ(seen->hInstance, 0);
    EXPECT_EQ(seen->lCustData, 0);
    EXPECT_EQ(seen->lpfnHook, nullptr);
    EXPECT_EQ(seen->lpTemplateName, nullptr);
}

// The caller's bits lose 0x30 and gain the defaults. 0x1 is in each result; AnyColor adds 0x100
// when true or left out and 0x80 when false, so solid with full open is 0x1 | 0x80 | 0x2 = 0x83. A
// false argument takes away nothing the caller set: 0x82 with AnyColor true gives 0x101 | 0x82 =
// 0x183. Flags of -1 lose just the hook and template bits, which leaves 0xFFFFFFCF. Owner 0 gives
// the same request as no owner.
INSTANTIATE_TEST_SUITE_P(
    Flags, ChooseColorRequestTest,
    ::testing::Values(
        ColorRequestCase{"all_left_out", {}, 0x101, 0},
        ColorRequestCase{"solid_colour", {.AnyColor = false}, 0x81, 0},
        ColorRequestCase{"solid_and_full_open", {.AnyColor = false, .FullOpen = true}, 0x83, 0},
        ColorRequestCase{
            "solid_and_full_open_disabled", {.AnyColor = false, .DisableFullOpen = true}, 0x85, 0},
        ColorRequestCase{"help_button", {.Flags = 0x8}, 0x109, 0},
        ColorRequestCase{"hook_cleared", {.Flags = 0x10}, 0x101, 0},
        ColorRequestCase{"template_cleared", {.Flags = 0x20}, 0x101, 0},
        ColorRequestCase{"template_handle_passes", {.Flags = 0x40}, 0x141, 0},
        ColorRequestCase{"false_removes_nothing",
                         {.AnyColor = true, .FullOpen = false, .Flags = 0x82},
                         0x183,
                         0},
        ColorRequestCase{
            "every_bit_of_the_caller_but_hook_and_template", {.Flags = -1}, 0xFFFFFFCF, 0},
        ColorRequestCase{"owner_zero_is_no_owner", {.Owner = 0}, 0x101, 0},
        ColorRequestCase{"owner_given", {.Owner = 0x1234}, 0x101, 0x1234},
        ColorRequestCase{"colour_given", {.Color = 0x00ABCDEF}, 0x101, 0},
        ColorRequestCase{"colour_minus_one", {.Color = -1}, 0x101, 0}),
    RowName{});

TEST(ChooseColorTest, TheDialogEditsTheObjectsOwnTable) {
    FakePlatform fake;
    cCommonDialog dialog(fake);
    dialog.CustomColor(3, 0x00445566);

    std::array<COLORREF, 16> shown{};
    fake.onChooseColor = [&](CHOOSECOLORA& request) {
        // Copied before the edits below, so this is the table as the dialog received it, with the
        // written entry 3 in it.
        std::copy_n(request.lpCustColors, shown.size(), shown.begin());
        request.lpCustColors[5] = 0x00FEDCBA;
        request.lpCustColors[15] = 0x00010203;
        return 0; // the edits stand even when the colour is not confirmed
    };
    ChooseColorArgs args;
    EXPECT_FALSE(dialog.VBChooseColor(args));

    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        const std::int32_t before = i == 3 ? 0x00445566 : SysColor(fake, i);
        EXPECT_EQ(static_cast<std::int32_t>(shown[i]), before);
        // Entries 5 and 15 were changed through the pointer in the request. Reading the new values
        // back shows that the dialog works on the object's table and not on a copy.
        const std::int32_t after = i == 5 ? 0x00FEDCBA : i == 15 ? 0x00010203 : before;
        EXPECT_EQ(dialog.CustomColor(static_cast<std::int16_t>(i)), after);
    }

    // A second dialog sees the first one's edits.
    fake.onChooseColor = [&](CHOOSECOLORA& request) {
        EXPECT_EQ(request.lpCustColors[5], 0x00FEDCBAu);
        return 0;
    };
    dialog.VBChooseColor(args);
    // One fill covers the early write, both dialogs and the sixteen reads between them.
    EXPECT_EQ(fake.sysColorCalls, 16);
}

TEST(ChooseColorTest, FillsTheTableBeforeTheFirstDialog) {
    FakePlatform fake;
    cCommonDialog dialog(fake);
    fake.onChooseColor = [&](CHOOSECOLORA& request) {
        // No custom colour was read or written before, so these sixteen queries were made by
        // VBChooseColor itself, ahead of the dialog.
        EXPECT_EQ(fake.sysColorCalls, 16);
        EXPECT_EQ(request.lpCustColors[0], fake.sysColors[0]);
        EXPECT_EQ(request.lpCustColors[15], fake.sysColors[15]);
        return 0;
    };
    ChooseColorArgs args;
    dialog.VBChooseColor(args);
    // The checks above sit in a callback, so without this line a call that opened no dialog would
    // pass.
    EXPECT_EQ(fake.dialogCalls, 1);
}

// ---------------------------------------------------------------------------
// The colour dialog's outcomes

struct ColorOutcomeCase {
    const char* name;
    // What the platform's dialog returns. 1 is the one value that counts as a confirm.
    BOOL result;
    DWORD platformError; // what CommDlgExtendedError answers
    bool returns;
    // The caller's colour afterwards: the dialog's after a confirm, otherwise -1, and not the
    // colour that was passed in.
    std::int32_t color;
    std::int32_t extendedError;
    // How often the platform is asked for its error code during the call.
    int errorQueries;
};

class ChooseColorOutcomeTest : public ::testing::TestWithParam<ColorOutcomeCase> {};

// The colour dialog does not clear the status when it starts: an earlier
// failure's code survives a later confirm. Every other result fetches the
// code, 0 included, since the real dialog fails with 0 too.
TEST_P(ChooseColorOutcomeTest, HandsBackByResult) {
    const ColorOutcomeCase& row = GetParam();
    FakePlatform fake;
    cCommonDialog dialog(fake);
    // Sets up the earlier failure: a result of 3 makes the object fetch this code, so 0x2 stands
    // as its status when the tested call begins.
    fake.extendedError = CDERR_INITIALIZATION;
    fake.onChooseColor = [](CHOOSECOLORA&) {
        return 3;
    };
    ChooseColorArgs earlier;
    dialog.VBChooseColor(earlier);
    ASSERT_EQ(dialog.ExtendedError(), 0x2);

    fake.extendedError = row.platformError;
    // The earlier call has already asked once, so the count starts again here.
    fake.extendedErrorCalls = 0;
    fake.onChooseColor = [&](CHOOSECOLORA& request) {
        // The record's colour is changed in each row, confirmed or not. A -1 with the caller
        // therefore shows that this value is dropped without a confirm.
        request.rgbResult = 0x00563412;
        return row.result;
    };
    ChooseColorArgs args{.Color = 0x00112233};
    EXPECT_EQ(dialog.VBChooseColor(args), row.returns);
    EXPECT_EQ(args.Color, row.color);
    EXPECT_EQ(dialog.APIReturn(), row.result);
    EXPECT_EQ(dialog.ExtendedError(), row.extendedError);
    EXPECT_EQ(fake.extendedErrorCalls, row.errorQueries);
}

// In the confirmed row the platform would answer 0xFFFF, but it is not asked, so the old 0x2
// stays. A cancel and failed_with_0 both return 0, and just the fetched code, 0 or 0xFFFF, tells
// them apart. The result 2 is not zero and still counts as a failure, so success is a comparison
// with 1.
INSTANTIATE_TEST_SUITE_P(
    Results, ChooseColorOutcomeTest,
    ::testing::Values(
        ColorOutcomeCase{"confirmed", 1, CDERR_DIALOGFAILURE, true, 0x00563412, 0x2, 0},
        ColorOutcomeCase{"cancelled", 0, 0, false, -1, 0, 1},
        ColorOutcomeCase{"failed_with_0", 0, CDERR_DIALOGFAILURE, false, -1, 0xFFFF, 1},
        ColorOutcomeCase{"failed_with_2", 2, CDERR_DIALOGFAILURE, false, -1, 0xFFFF, 1},
        ColorOutcomeCase{"failed_with_minus_1", -1, CDERR_DIALOGFAILURE, false, -1, 0xFFFF, 1}),
    RowName{});

// ---------------------------------------------------------------------------
// A font object that records how it is used.

const char* PropertyName(DISPID id) {
    // An id outside these seven is logged as "?", so an unexpected access shows up in the compared
    // log.
    switch (id) {
    case DISPID_FONT_NAME:
        return "Name";
    case DISPID_FONT_SIZE:
        return "Size";
    case DISPID_FONT_BOLD:
        return "Bold";
    case DISPID_FONT_ITALIC:
        return "Italic";
    case DISPID_FONT_UNDER:
        return "Underline";
    case DISPID_FONT_STRIKE:
        return "Strikethrough";
    case DISPID_FONT_WEIGHT:
        return "Weight";
    default:
        return "?";
    }
}

// The type is written along with the value because the tests pin both: a BYTE 1 and a bool true
// must not look alike in the log.
std::string Describe(const Variant& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
        std::string operator()(BYTE v) const { return "BYTE " + std::to_string(v); }
        std::string operator()(SHORT v) const { return "SHORT " + std::to_string(v); }
        std::string operator()(LONG v) const { return "LONG " + std::to_string(v); }
        // std::to_string prints six decimals, so 10.5 appears as "10.500000".
        std::string operator()(double v) const { return "double " + std::to_string(v); }
        // The raw count of ten-thousandths is shown: ten points are "CY 100000".
        std::string operator()(CY v) const { return "CY " + std::to_string(v.int64); }
        std::string operator()(const std::u16string& v) const {
            std::string text = "text ";
            for (char16_t c : v) {
                // A NUL is spelled as a backslash and a zero, so the filling behind a name can be
                // seen and counted. Other characters are cut to one byte, which is enough for the
                // ASCII names used here.
                text += c == u'\0' ? "\\0"s : std::string(1, static_cast<char>(c));
            }
            return text;
        }
    };
    return std::visit(Visitor{}, value);
}

// A font that logs each access and can be told to refuse one read and one write. The log belongs
// to the test, whose dialog callback may write to it as well, which puts font and dialog into a
// single sequence. Writes are logged but not stored, so later reads still give the values set
// below.
class RecordingFont final : public IFontDisp {
public:
    explicit RecordingFont(std::vector<std::string>& log) : log_(log) {}

    // The size is in ten-thousandths of a point, so this is Arial at ten points. Bold has no
    // entry, so reading it throws; the wrapper's reads do not include it.
    std::map<DISPID, Variant> values{
        {DISPID_FONT_NAME, u"Arial"s},    {DISPID_FONT_SIZE, CY{100000}},
        {DISPID_FONT_WEIGHT, SHORT{400}}, {DISPID_FONT_ITALIC, false},
        {DISPID_FONT_UNDER, false},       {DISPID_FONT_STRIKE, false},
    };
    // An empty optional equals no id, so nothing is refused until a test sets one.
    std::optional<DISPID> refuseGet;
    std::optional<DISPID> refusePut;

    Variant GetProperty(DISPID id) override {
        // The entry is made before the refusal, so a failed access still stands in the log.
        log_.push_back("get "s + PropertyName(id));
        if (refuseGet == id || !values.contains(id)) {
            throw std::runtime_error("property cannot be read");
        }
        return values.at(id);
    }
    void PutProperty(DISPID id, const Variant& value) override {
        log_.push_back("put "s + PropertyName(id) + " " + Describe(value));
        if (refusePut == id) {
            throw std::runtime_error("property cannot be written");
        }
    }

private:
    // A reference, so the test has to declare the vector before the font and keep it as long.
    std::vector<std::string>& log_;
};

// Uses the spelling of Describe, two characters for each NUL, so the result can be compared with
// its text.
std::string Nuls(int count) {
    std::string nuls;
    for (int i = 0; i < count; ++i) {
        nuls += "\\0";
    }
    return nuls;
}

// Copies the name with its terminator and leaves the rest of the field as it was, so the end of a
// longer old name stays behind. The name may have at most LF_FACESIZE - 1 = 31 characters.
void WriteFaceName(LOGFONTA& logFont, const char* name) {
    std::memcpy(logFont.lfFaceName, name, std::strlen(name) + 1);
}

// ---------------------------------------------------------------------------
// The font dialog's request

TEST(ChooseFontTest, ReadsTheFontBeforeTheDialogAndWritesBoldBeforeWeightAfterIt) {
    FakePlatform fake;
    std::vector<std::string> log;
    RecordingFont font(log);
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        log.push_back("dialog");
        // Just the bold bit may reach the font: it is put as LONG 256, with SCREEN_FONTTYPE masked
        // out.
        request.nFontType = BOLD_FONTTYPE | SCREEN_FONTTYPE;
        // A normal weight against the bold type above. The two writes contradict each other, which
        // is why their order matters.
        request.lpLogFont->lfWeight = 400;
        request.lpLogFont->lfItalic = 1;
        request.lpLogFont->lfStrikeOut = 255;
        // In tenths of a point: 105 becomes a Size of 10.5.
        request.iPointSize = 105;
        WriteFaceName(*request.lpLogFont, "Tahoma");
        return 1;
    };
    cCommonDialog dialog(fake);
    ChooseFontArgs args{.CurFont = &font};
    EXPECT_TRUE(dialog.VBChooseFont(args));

    // The size is read at both ends of the reading pass. The style bytes go to the font as the
    // dialog left them, 255 included, without being turned into a bool. Bold goes first and Weight
    // later, so in a font that ties the two the exact weight has the last word. The name is sent
    // as the whole field of 32 characters: 6 letters and 26 NULs.
    const std::vector<std::string> expected = {
        "get Size",
        "get Weight",
        "get Italic",
        "get Underline",
        "get Strikethrough",
        "get Name",
        "get Size",
        "dialog",
        "put Bold LONG 256",
        "put Italic BYTE 1",
        "put Strikethrough BYTE 255",
        "put Underline BYTE 0",
        "put Weight LONG 400",
        "put Size double 10.500000",
        // The whole field: the dialog's name, then the NULs that followed the
        // shorter name it replaced.
        "put Name text Tahoma" + Nuls(26),
    };
    EXPECT_EQ(log, expected);
}

struct FontSizeCase {
    const char* name;
    std::int64_t size; // ten-thousandths of a point
    // An inch has 1440 twips, so 15 stands for a screen of 96 dpi and 12 for one of 120 dpi.
    float twipsPerPixel;
    // In pixels and negative, since Windows reads a negative lfHeight as the height of the
    // characters and a positive one as that of the cell.
    LONG height;
    INT tenths;
};

class ChooseFontSizeTest : public ::testing::TestWithParam<FontSizeCase> {};

TEST_P(ChooseFontSizeTest, SendsTheSizeAsPixelsAndTenths) {
    const FontSizeCase& row = GetParam();
    FakePlatform fake;
    fake.twipsPerPixelY = row.twipsPerPixel;
    std::optional<LONG> height;
    std::optional<INT> tenths;
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        height = request.lpLogFont->lfHeight;
        tenths = request.iPointSize;
        // A cancel is enough here, because the test looks at the request and not at the outcome.
        return 0;
    };
    StdFont font;
    font.PutProperty(DISPID_FONT_SIZE, CY{row.size});
    cCommonDialog dialog(fake);
    ChooseFontArgs args{.CurFont = &font};
    dialog.VBChooseFont(args);
    // Both are filled in the callback, so this also shows that the dialog was opened.
    ASSERT_TRUE(height && tenths);
    EXPECT_EQ(*height, row.height);
    EXPECT_EQ(*tenths, row.tenths);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ChooseFontSizeTest,
    ::testing::Values(FontSizeCase{"ten_points", 100000, 15.0f, -13, 100},
                      FontSizeCase{"eight_and_a_quarter_goes_to_even_82", 82500, 15.0f, -11, 82},
                      FontSizeCase{"eight_point_35_goes_to_even_84", 83500, 15.0f, -11, 84},
                      FontSizeCase{"twelve_points", 120000, 15.0f, -16, 120},
                      FontSizeCase{"ten_and_a_half", 105000, 15.0f, -14, 105},
                      FontSizeCase{"zero", 0, 15.0f, 0, 0},
                      FontSizeCase{"a_120_dpi_screen", 100000, 12.0f, -17, 100},
                      // 20 / 15 in single precision is a little above 4/3, so 1.875 points
                      // come to just over 2.5 pixels. It guards the 32-bit Windows build's
                      // SSE2 arithmetic: in the x87 unit's 80 bits the ratio stays nearer
                      // 4/3 and the height comes to -2.
                      FontSizeCase{"pixel_ratio_in_single_precision", 18750, 15.0f, -3, 19},
                      FontSizeCase{"pixel_height_at_the_limit", 1073741824000, 1.0f,
                                   std::numeric_limits<LONG>::min(), 1073741824},
                      FontSizeCase{"tenths_at_the_limit", 2147483647000, 1440.0f, -2982616,
                                   std::numeric_limits<INT>::max()}),
    RowName{});

TEST(ChooseFontTest, BuildsTheLogFontAndTheRequestFromTheFont) {
    FakePlatform fake;
    std::optional<CHOOSEFONTA> seen;
    std::optional<LOGFONTA> logFont;
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        seen = request;
        // Copied while the dialog is open. The copy of the request holds just a pointer to this
        // record, which need not be valid once the call has returned.
        logFont = *request.lpLogFont;
        return 0;
    };
    std::vector<std::string> log;
    RecordingFont font(log);
    font.values[DISPID_FONT_NAME] = u"Arial"s;
    font.values[DISPID_FONT_WEIGHT] = SHORT{-2};
    // The three styles arrive in three types. A bool true and a BYTE of 1 must both come out as
    // 255, and a LONG of 0 as 0.
    font.values[DISPID_FONT_ITALIC] = true;
    font.values[DISPID_FONT_UNDER] = BYTE{1};
    font.values[DISPID_FONT_STRIKE] = LONG{0};
    cCommonDialog dialog(fake);
    ChooseFontArgs args{.CurFont = &font, .Owner = 0x2040, .Color = 0x00FF8000, .MaxSize = 72};
    dialog.VBChooseFont(args);

    ASSERT_TRUE(seen && logFont);
    EXPECT_EQ(logFont->lfHeight, -13);
    EXPECT_EQ(logFont->lfWeight, -2) << "the 16-bit weight widened with its sign";
    EXPECT_EQ(logFont->lfItalic, 255);
    EXPECT_EQ(logFont->lfUnderline, 255);
    EXPECT_EQ(logFont->lfStrikeOut, 0);
    // The whole field is compared, so stray bytes behind the name would show: 5 letters and 27
    // NULs make 32.
    EXPECT_EQ(std::string(logFont->lfFaceName, LF_FACESIZE), "Arial" + std::string(27, '\0'));
    for (LONG member : {logFont->lfWidth, logFont->lfEscapement, logFont->lfOrientation}) {
        EXPECT_EQ(member, 0);
    }
    for (BYTE member : {logFont->lfCharSet, logFont->lfOutPrecision, logFont->lfClipPrecision,
                        logFont->lfQuality, logFont->lfPitchAndFamily}) {
        EXPECT_EQ(member, 0);
    }

    // The size of this record in the 32-bit Windows layout.
    EXPECT_EQ(seen->lStructSize, 60u);
    EXPECT_EQ(seen->hwndOwner, 0x2040);
    EXPECT_EQ(seen->hDC, 0);
    EXPECT_EQ(seen->iPointSize, 100);
    // The default 0x41, with 0x100 for the given colour and 0x2000 for the given maximum size.
    EXPECT_EQ(seen->Flags, 0x2141u);
    EXPECT_EQ(seen->rgbColors, 0x00FF8000u);
    // A minimum size that is left out goes to the dialog as 0, even though the maximum has
    // switched the limits on.
    EXPECT_EQ(seen->nSizeMin, 0);
    EXPECT_EQ(seen->nSizeMax, 72);
    EXPECT_EQ(seen->nFontType, 0);
    EXPECT_EQ(seen->hInstance, 0);
    EXPECT_EQ(seen->lpszStyle, nullptr);
    EXPECT_EQ(seen->lCustData, 0);
    EXPECT_EQ(seen->lpfnHook, nullptr);
    EXPECT_EQ(seen->lpTemplateName, nullptr);
}

struct FontFlagsCase {
    const char* name;
    ChooseFontArgs args;
    // How often the current printer is asked for: once when printer fonts are wanted and no
    // context was given, otherwise not at all.
    int printerQueries;
    std::int32_t printerDC; // in the request and with the caller afterwards
    DWORD flags;
    HWND owner;
};

// Differs from the 0x1357 that some rows pass in, so a context that was looked up cannot be
// mistaken for a given one.
constexpr HDC PrinterContext = 0x2468;

class ChooseFontFlagsTest : public ::testing::TestWithParam<FontFlagsCase> {};

// The dialog is cancelled here: the printer context and the flag word go back
// to the caller before the dialog opens and stay there.
TEST_P(ChooseFontFlagsTest, SettlesPrinterContextAndFlagsBeforeTheDialog) {
    const FontFlagsCase& row = GetParam();
    FakePlatform fake;
    int printerQueries = 0;
    fake.onCurrentPrinterDC = [&] {
        ++printerQueries;
        return PrinterContext;
    };
    std::optional<CHOOSEFONTA> seen;
    std::optional<ChooseFontArgs> argsAtDialog;
    StdFont font;
    ChooseFontArgs args = row.args;
    // The row is const and knows no font, so the test's own font goes into the copy.
    args.CurFont = &font;
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        seen = request;
        // The lambda refers to the very object that VBChooseFont is filling, so this snapshot
        // shows what the caller's arguments hold while the dialog is still open.
        argsAtDialog = args;
        return 0;
    };
    cCommonDialog dialog(fake);
    EXPECT_FALSE(dialog.VBChooseFont(args));

    ASSERT_TRUE(seen && argsAtDialog);
    EXPECT_EQ(printerQueries, row.printerQueries);
    EXPECT_EQ(seen->hDC, row.printerDC);
    EXPECT_EQ(seen->Flags, row.flags);
    EXPECT_EQ(seen->hwndOwner, row.owner);
    EXPECT_EQ(seen->nSizeMin, row.args.MinSize);
    EXPECT_EQ(seen->nSizeMax, row.args.MaxSize);
    EXPECT_EQ(argsAtDialog->PrinterDC, row.printerDC);
    EXPECT_EQ(argsAtDialog->Flags, static_cast<std::int32_t>(row.flags));
    EXPECT_EQ(args.PrinterDC, row.printerDC);
    EXPECT_EQ(args.Flags, static_cast<std::int32_t>(row.flags));
    // A colour from the caller survives the cancel, unlike in the colour dialog, which hands back
    // -1.
    EXPECT_EQ(args.Color, row.args.Color);
}

// 0x40 is in each result. With neither a printer context nor the caller's 0x2, 0x1 joins it: 0x41.
// A given context brings 0x2 and no printer query, and that holds for 0 too, so a zero given
// (0x42) differs from one left out (0x41). A colour adds 0x100, and either size limit adds 0x2000.
// The caller's 0x218 is stripped, while 0xA0 passes: 0x41 | 0xA0 = 0xE1. The owner that means none
// is -1 here, where the colour dialog's row has 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, ChooseFontFlagsTest,
    ::testing::Values(
        FontFlagsCase{"all_left_out", {}, 0, 0, 0x41, 0},
        FontFlagsCase{
            "printer_fonts_from_the_current_printer", {.Flags = 0x2}, 1, PrinterContext, 0x42, 0},
        FontFlagsCase{"screen_and_printer_fonts", {.Flags = 0x3}, 1, PrinterContext, 0x43, 0},
        FontFlagsCase{"printer_context_given", {.PrinterDC = 0x1357}, 0, 0x1357, 0x42, 0},
        FontFlagsCase{"printer_context_zero_given", {.PrinterDC = 0}, 0, 0, 0x42, 0},
        FontFlagsCase{"given_context_with_printer_fonts",
                      {.PrinterDC = 0x1357, .Flags = 0x2},
                      0,
                      0x1357,
                      0x42,
                      0},
        FontFlagsCase{"colour_asks_for_effects", {.Color = 0x0000FF}, 0, 0, 0x141, 0},
        FontFlagsCase{"minimum_size_alone_limits", {.MinSize = 8}, 0, 0, 0x2041, 0},
        FontFlagsCase{"maximum_size_alone_limits", {.MaxSize = 72}, 0, 0, 0x2041, 0},
        FontFlagsCase{"hook_template_and_apply_cleared", {.Flags = 0x218}, 0, 0, 0x41, 0},
        FontFlagsCase{"style_and_template_handle_pass", {.Flags = 0xA0}, 0, 0, 0xE1, 0},
        FontFlagsCase{"owner_minus_one_is_no_owner", {.Owner = -1}, 0, 0, 0x41, 0},
        FontFlagsCase{"owner_given", {.Owner = 0x3000}, 0, 0, 0x41, 0x3000}),
    RowName{});

// ---------------------------------------------------------------------------
// The font dialog's outcomes

struct FontChoiceCase {
    const char* name;
    // Decides what is put as Bold; the weight below is put afterwards.
    WORD fontType;
    LONG weight;
    // What the font answers for Bold once both writes are done.
    bool bold;
};

class ChooseFontChoiceTest : public ::testing::TestWithParam<FontChoiceCase> {};

TEST_P(ChooseFontChoiceTest, HandsTheChoiceBackIntoTheFont) {
    const FontChoiceCase& row = GetParam();
    FakePlatform fake;
    StdFont font;
    font.PutProperty(DISPID_FONT_NAME, u"Times New Roman"s);
    font.PutProperty(DISPID_FONT_SIZE, CY{100000});
    // Starts as true while the dialog answers 0, so the test also sees a style being switched off.
    font.PutProperty(DISPID_FONT_UNDER, true);
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        // A six-letter name over the start of a field that held fifteen.
        EXPECT_EQ(std::string(request.lpLogFont->lfFaceName), "Times New Roman");
        // The field now reads "Tahoma", a NUL and "ew Roman". The wrapper passes the whole field
        // on, so it is the font that has to end the name at the first NUL.
        WriteFaceName(*request.lpLogFont, "Tahoma");
        request.lpLogFont->lfWeight = row.weight;
        request.lpLogFont->lfItalic = 1;
        request.lpLogFont->lfUnderline = 0;
        request.lpLogFont->lfStrikeOut = 255;
        request.nFontType = row.fontType;
        request.iPointSize = 105;
        request.Flags |= CF_FORCEFONTEXIST;
        request.rgbColors = 0x0000FF00;
        return 1;
    };
    cCommonDialog dialog(fake);
    ChooseFontArgs args{.CurFont = &font, .Color = 0x00FF0000};
    EXPECT_TRUE(dialog.VBChooseFont(args));

    EXPECT_EQ(font.GetProperty(DISPID_FONT_NAME), Variant(u"Tahoma"s));
    // 105 tenths are 10.5 points, kept as 105000 ten-thousandths.
    EXPECT_EQ(font.GetProperty(DISPID_FONT_SIZE), Variant(CY{105000}));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_WEIGHT), Variant(static_cast<SHORT>(row.weight)));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(row.bold));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_ITALIC), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_UNDER), Variant(false));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_STRIKE), Variant(true));
    // 0x41, 0x100 for the colour and the CF_FORCEFONTEXIST bit of 0x10000 that the dialog added:
    // after a confirm the caller gets the flags as the dialog left them.
    EXPECT_EQ(args.Flags, 0x10141);
    EXPECT_EQ(args.Color, 0x0000FF00);
    EXPECT_EQ(args.PrinterDC, 0);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

// In the first row the bold type makes the font bold and the weight of 400, written later, undoes
// it. In the second the type says nothing of bold and the weight of 700 makes it so. With Weight
// written before Bold, these two rows would come out differently.
INSTANTIATE_TEST_SUITE_P(
    Weights, ChooseFontChoiceTest,
    ::testing::Values(FontChoiceCase{"bold_type_but_normal_weight", BOLD_FONTTYPE, 400, false},
                      FontChoiceCase{"bold_weight_without_bold_type", REGULAR_FONTTYPE, 700, true},
                      FontChoiceCase{"bold_type_and_weight", BOLD_FONTTYPE | ITALIC_FONTTYPE, 700,
                                     true},
                      FontChoiceCase{"light", REGULAR_FONTTYPE, 300, false}),
    RowName{});

struct FontOutcomeCase {
    const char* name;
    BOOL result;
    DWORD platformError; // what CommDlgExtendedError answers
    // What the object reports afterwards: the code fetched for this call, not the one left by the
    // earlier failure.
    std::int32_t extendedError;
};

class ChooseFontOutcomeTest : public ::testing::TestWithParam<FontOutcomeCase> {};

// The font dialog clears the status first, so an earlier failure never shows.
TEST_P(ChooseFontOutcomeTest, LeavesFontAndColourAloneWithoutAConfirm) {
    const FontOutcomeCase& row = GetParam();
    FakePlatform fake;
    cCommonDialog dialog(fake);
    // The earlier failure comes from the colour dialog. Both dialogs of one object share a single
    // status, so 0x2001 is in place when the font dialog starts.
    fake.extendedError = CFERR_NOFONTS;
    fake.onChooseColor = [](CHOOSECOLORA&) {
        return 2;
    };
    ChooseColorArgs earlier;
    dialog.VBChooseColor(earlier);
    ASSERT_EQ(dialog.ExtendedError(), 0x2001);

    fake.extendedError = row.platformError;
    fake.extendedErrorCalls = 0;
    std::vector<std::string> log;
    RecordingFont font(log);
    fake.onChooseFont = [&](CHOOSEFONTA& request) {
        log.push_back("dialog");
        // The name, size, colour and flags of the record are all changed, so the checks below show
        // that none of them is taken over without a confirm.
        WriteFaceName(*request.lpLogFont, "Tahoma");
        request.iPointSize = 200;
        request.rgbColors = 0x00ABCDEF;
        request.Flags = 0;
        return row.result;
    };
    ChooseFontArgs args{.CurFont = &font, .Color = 0x00123456};
    EXPECT_FALSE(dialog.VBChooseFont(args));

    // The reads come before the dialog, so a write to the font would have to stand after this
    // entry.
    EXPECT_EQ(log.back(), "dialog") << "nothing written to the font";
    EXPECT_EQ(args.Color, 0x00123456);
    EXPECT_EQ(args.PrinterDC, 0);
    // The word settled before the dialog, 0x41 with 0x100 for the colour, and not the 0 the dialog
    // left in its record.
    EXPECT_EQ(args.Flags, 0x141);
    EXPECT_EQ(dialog.APIReturn(), row.result);
    EXPECT_EQ(dialog.ExtendedError(), row.extendedError);
    // Every result but 1 fetches the code, 0 included: the real dialog fails
    // with 0 too, and a plain cancel leaves 0.
    EXPECT_EQ(fake.extendedErrorCalls, 1);
}

// The first two rows return the same 0 and differ just in the fetched code: 0 for a plain cancel,
// 0x2002 for a failure. As in the colour dialog, 2 and -1 count as failures.
INSTANTIATE_TEST_SUITE_P(
    Results, ChooseFontOutcomeTest,
    ::testing::Values(FontOutcomeCase{"cancelled", 0, 0, 0},
                      FontOutcomeCase{"failed_with_0", 0, CFERR_MAXLESSTHANMIN, 0x2002},
                      FontOutcomeCase{"failed_with_2", 2, CDERR_DIALOGFAILURE, 0xFFFF},
                      FontOutcomeCase{"failed_with_minus_1", -1, CDERR_DIALOGFAILURE, 0xFFFF}),
    RowName{});

// ---------------------------------------------------------------------------
// Errors that end the font dialog's call before any dialog opens

enum class Raised { Nothing, RuntimeError, InvalidArgument, OverflowError };

// The order of the handlers matters: std::overflow_error derives from std::runtime_error, so it
// has to be caught first or it would be reported as RuntimeError. An exception of a type not
// listed here passes through to the test.
Raised RaisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::overflow_error&) {
        return Raised::OverflowError;
    } catch (const std::invalid_argument&) {
        return Raised::InvalidArgument;
    } catch (const std::runtime_error&) {
        return Raised::RuntimeError;
    }
    return Raised::Nothing;
}

struct FontErrorCase {
    const char* name;
    // Turns a setup that works into one that fails. It may change the platform, the font or the
    // arguments.
    std::function<void(FakePlatform&, RecordingFont&, ChooseFontArgs&)> arrange;
    Raised raised;
    // This and the flags are what the caller holds after the exception, which shows how far the
    // call had come.
    std::int32_t printerDC;
    std::int32_t flags;
};

class ChooseFontErrorTest : public ::testing::TestWithParam<FontErrorCase> {};

TEST_P(ChooseFontErrorTest, RaisesToTheCallerAndShowsNoDialog) {
    const FontErrorCase& row = GetParam();
    FakePlatform fake;
    cCommonDialog dialog(fake);
    // The earlier call leaves a result of 2 and the code 0x2 in the object. The zeros checked at
    // the end therefore show that the failing call reset both before it threw.
    fake.extendedError = CDERR_INITIALIZATION;
    fake.onChooseFont = [](CHOOSEFONTA&) {
        return 2;
    };
    std::vector<std::string> log;
    RecordingFont font(log);
    ChooseFontArgs earlier{.CurFont = &font};
    dialog.VBChooseFont(earlier);
    ASSERT_EQ(dialog.APIReturn(), 2);
    fake.dialogCalls = 0;

    ChooseFontArgs args{.CurFont = &font};
    // Comes after the earlier call, which needs a font and a platform that work.
    row.arrange(fake, font, args);
    // Drops the reads of the earlier call, so the log holds the failing call alone.
    log.clear();
    EXPECT_EQ(RaisedBy([&] { dialog.VBChooseFont(args); }), row.raised);

    EXPECT_EQ(fake.dialogCalls, 0);
    EXPECT_EQ(args.PrinterDC, row.printerDC);
    EXPECT_EQ(args.Flags, row.flags);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    // Reads may have happened before the error, but no writes. rfind with position 0 matches at
    // the start of the entry alone, so this is a test for the prefix.
    for (const std::string& entry : log) {
        EXPECT_EQ(entry.rfind("put", 0), std::string::npos) << entry;
    }
}

// The rows show the order of the work: the printer context first, then the flag word, then the
// reads from the font. In the first row the flags are still the caller's own; in the others they
// are settled, because the error came later.
INSTANTIATE_TEST_SUITE_P(
    Errors, ChooseFontErrorTest,
    ::testing::Values(FontErrorCase{"no_printer_to_be_had",
                                    [](FakePlatform& fake, RecordingFont&, ChooseFontArgs& args) {
                                        // With nothing to answer for the current printer, the call
                                        // ends before the flag word is settled: the caller keeps
                                        // 0x2 and does not get 0x42.
                                        fake.onCurrentPrinterDC = nullptr;
                                        args.Flags = 0x2;
                                    },
                                    Raised::RuntimeError, 0, 0x2},
                      FontErrorCase{"no_font_object",
                                    [](FakePlatform&, RecordingFont&, ChooseFontArgs& args) {
                                        // The missing font is noticed after the flags have gone
                                        // back, so the caller already holds 0x41 with 0x100 for
                                        // the colour, 0x141.
                                        args.CurFont = nullptr;
                                        args.Color = 0xFF;
                                    },
                                    Raised::RuntimeError, 0, 0x141},
                      FontErrorCase{"weight_cannot_be_read",
                                    [](FakePlatform&, RecordingFont& font, ChooseFontArgs&) {
                                        // Weight is read right after the first read of Size, so
                                        // the font has already been used once when this throws.
                                        font.refuseGet = DISPID_FONT_WEIGHT;
                                    },
                                    Raised::RuntimeError, 0, 0x41},
                      FontErrorCase{"size_is_no_number",
                                    [](FakePlatform&, RecordingFont& font, ChooseFontArgs&) {
                                        // Text that is no number is a plain runtime error; the
                                        // overflow error is kept for numbers that do not fit.
                                        font.values[DISPID_FONT_SIZE] = u"ten"s;
                                    },
                                    Raised::RuntimeError, 0, 0x41},
                      FontErrorCase{"weight_beyond_16_bits",
                                    [](FakePlatform&, RecordingFont& font, ChooseFontArgs&) {
                                        // The weight is held in 16 signed bits, and 40000 is above
                                        // their greatest value, 32767.
                                        font.values[DISPID_FONT_WEIGHT] = LONG{40000};
                                    },
                                    Raised::OverflowError, 0, 0x41},
                      FontErrorCase{"pixel_height_beyond_32_bits",
                                    [](FakePlatform& fake, RecordingFont& font, ChooseFontArgs&) {
                                        // 107374182.45 points * 20 / 1 = 2147483649 pixels, and
                                        // the negative of that is one below the smallest LONG. The
                                        // size row at the limit, 0.05 points less, still fits.
                                        fake.twipsPerPixelY = 1.0f;
                                        font.values[DISPID_FONT_SIZE] = CY{1073741824500};
                                    },
                                    Raised::OverflowError, 0, 0x41},
                      FontErrorCase{"tenths_beyond_32_bits",
                                    [](FakePlatform& fake, RecordingFont& font, ChooseFontArgs&) {
                                        // 214748364.75 points are 2147483647.5 tenths, which round
                                        // to the even 2147483648, one above the greatest INT. At
                                        // 1440 twips the height is about 2982616, so it is the
                                        // tenths that fail and not the height.
                                        fake.twipsPerPixelY = 1440.0f;
                                        font.values[DISPID_FONT_SIZE] = CY{2147483647500};
                                    },
                                    Raised::OverflowError, 0, 0x41},
                      FontErrorCase{"tenths_beyond_a_currency_value",
                                    [](FakePlatform& fake, RecordingFont& font, ChooseFontArgs&) {
                                        // At this scale even the largest size gives a height of
                                        // about 18446744 pixels, which fits. Ten times the largest
                                        // currency value does not fit in a currency value, so the
                                        // step to tenths fails.
                                        fake.twipsPerPixelY = 1e9f;
                                        font.values[DISPID_FONT_SIZE] =
                                            CY{std::numeric_limits<std::int64_t>::max()};
                                    },
                                    Raised::OverflowError, 0, 0x41},
                      FontErrorCase{"screen_without_a_pixel_height",
                                    [](FakePlatform& fake, RecordingFont&, ChooseFontArgs&) {
                                        // Dividing by zero twips gives no finite height, which is
                                        // raised as an overflow.
                                        fake.twipsPerPixelY = 0.0f;
                                    },
                                    Raised::OverflowError, 0, 0x41},
                      FontErrorCase{"given_printer_context_kept",
                                    [](FakePlatform&, RecordingFont& font, ChooseFontArgs& args) {
                                        // Name is the sixth read, after Size, Weight, Italic,
                                        // Underline and Strikethrough. By then the given context
                                        // has brought its 0x2 into the flags, 0x42, and both stay
                                        // with the caller.
                                        args.PrinterDC = 0x1357;
                                        font.refuseGet = DISPID_FONT_NAME;
                                    },
                                    Raised::RuntimeError, 0x1357, 0x42}),
    RowName{});

TEST(ChooseFontTest, AWriteTheFontRefusesReachesTheCallerAfterFlagsAndColour) {
    FakePlatform fake;
    std::vector<std::string> log;
    RecordingFont font(log);
    // Strikethrough is written after Bold and Italic, so the refusal comes in the middle of the
    // writes and those two have already reached the font.
    font.refusePut = DISPID_FONT_STRIKE;
    fake.onChooseFont = [](CHOOSEFONTA& request) {
        request.Flags = 0x8041;
        request.rgbColors = 0x00ABCDEF;
        return 1;
    };
    cCommonDialog dialog(fake);
    ChooseFontArgs args{.CurFont = &font};
    // The wrapper does not swallow the font's error, and it writes nothing after it: the refused
    // entry is the last in the log.
    EXPECT_THROW(dialog.VBChooseFont(args), std::runtime_error);
    EXPECT_EQ(log.back(), "put Strikethrough BYTE 0");
    // The dialog's flags and colour go back to the caller before the first write to the font, so
    // they are in place although the call ended with an exception.
    EXPECT_EQ(args.Flags, 0x8041);
    EXPECT_EQ(args.Color, 0x00ABCDEF);
    // The result still says that the dialog was confirmed; the font's error does not change it.
    EXPECT_EQ(dialog.APIReturn(), 1);
}

} // namespace
