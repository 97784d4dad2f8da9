// Qt's colour and font dialogs behind the wrapper, driven from a timer on the
// offscreen platform, and the palette, screen and printer queries beside them.
#include "dialogs/cCommonDialog.h"
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/StdFont.h"
#include "platform/qt/QtPlatform.h"
#include "support/ModalDriver.h"
#include "support/NamedRows.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace tesmora::platform;
using tesmora::cCommonDialog;
using tesmora::ChooseColorArgs;
using tesmora::ChooseFontArgs;
using tesmora::testing::WhenModalShown;

using namespace std::string_literals;

using tesmora::testing::PrintTo;
using tesmora::testing::RowName;

// How a driven dialog ends once the test's callback has run. Accept makes the pending call see a
// choice, and Reject makes it see a cancel.
enum class Close { Accept, Reject };

// Runs `act` on the next modal dialog, which must be a `Dialog`, then closes
// it; the dialog is closed even when it is of another kind, so that a failing
// test never hangs.
template <typename Dialog> void WhenDialogShown(Close close, std::function<void(Dialog&)> act) {
    // The callback is moved into the handler because it runs later, from inside the event loop of
    // the dialog. A test therefore arms it before the call that opens the dialog, and locals
    // captured by reference must live until that call returns.
    WhenModalShown([close, act = std::move(act)](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        // Closing the stray widget ends its event loop. Returning without that would leave the
        // call under test blocked.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the modal widget is a " << modal->metaObject()->className();
            modal->close();
            return;
        }
        act(*dialog);
        if (close == Close::Accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Packs a colour with red in the lowest byte and blue in the third, so Rgb(1, 2, 3) is 0x00030201.
// Components must lie in 0 to 255, as a larger one would spill into its neighbour.
COLORREF Rgb(int red, int green, int blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}

// Gives a Qt colour in the signed form that the wrapper's colour table and arguments use. Alpha is
// dropped and the top byte is 0, so the result is not negative.
std::int32_t Ref(const QColor& color) {
    return static_cast<std::int32_t>(Rgb(color.red(), color.green(), color.blue()));
}

// Reads the seven properties in a fixed order, so two snapshots compare element by element with
// ==. A property missing from this list could change without the cancel test noticing.
std::vector<Variant> Snapshot(StdFont& font) {
    std::vector<Variant> values;
    for (DISPID id : {DISPID_FONT_NAME, DISPID_FONT_SIZE, DISPID_FONT_BOLD, DISPID_FONT_ITALIC,
                      DISPID_FONT_UNDER, DISPID_FONT_STRIKE, DISPID_FONT_WEIGHT}) {
        values.push_back(font.GetProperty(id));
    }
    return values;
}

// ---------------------------------------------------------------------------
// The colour dialog

TEST(QtColorDialogTest, OpensOnTheColourWithTheTableAndHandsBackTheChoice) {
    QtPlatform platform;
    QWidget owner;
    const HWND ownerHandle = platform.RegisterWindow(&owner);
    cCommonDialog dialog(platform);
    // Gives one slot a known colour, red 0x11, green 0x22 and blue 0x33, so the last check can
    // tell the object's own table from whatever Qt held before.
    dialog.CustomColor(2, 0x00332211);

    QColor opened;
    std::array<QColor, 16> shown;
    QWidget* parent = nullptr;
    WhenDialogShown<QColorDialog>(Close::Accept, [&](QColorDialog& colorDialog) {
        opened = colorDialog.currentColor();
        // Qt keeps the custom colours for the whole application, not for each dialog. They are
        // read while this dialog is open, when they should hold this object's table.
        for (int i = 0; i < 16; ++i) {
            shown[static_cast<std::size_t>(i)] = QColorDialog::customColor(i);
        }
        parent = colorDialog.parentWidget();
        colorDialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
    });
    // In this byte order 0x00996633 is red 0x33, green 0x66 and blue 0x99, which is the QColor the
    // dialog must open on.
    ChooseColorArgs args{.Color = 0x00996633, .Owner = ownerHandle};
    EXPECT_TRUE(dialog.VBChooseColor(args));

    EXPECT_EQ(args.Color, 0x00563412);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(opened, QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(parent, &owner);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ref(shown[i]), dialog.CustomColor(static_cast<std::int16_t>(i)));
    }
    EXPECT_EQ(Ref(shown[2]), 0x00332211);
}

TEST(QtColorDialogTest, ACustomColourAddedInTheDialogLandsInTheObjectsTable) {
    QtPlatform platform;
    cCommonDialog dialog(platform);
    std::array<std::int32_t, 16> before{};
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Overwrites each of the 16 slots with its own grey, from 0x000000 in slot 0 to 0x0F0F0F
        // in slot 15, so a slot that moved or changed is recognised by value.
        dialog.CustomColor(static_cast<std::int16_t>(i), static_cast<std::int32_t>(0x010101 * i));
        before[i] = static_cast<std::int32_t>(0x010101 * i);
    }

    bool clicked = false;
    WhenDialogShown<QColorDialog>(Close::Accept, [&](QColorDialog& colorDialog) {
        colorDialog.setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
        // The button is found by part of its label, which works only while Qt's own texts are
        // untranslated. The flag records that a match was clicked.
        for (QPushButton* button : colorDialog.findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("Custom"))) {
                button->click();
                clicked = true;
            }
        }
        // Moves the current colour on after the click, so the accepted colour and the added one
        // differ. Mixing them up would fail one of the two checks below.
        colorDialog.setCurrentColor(QColor(1, 2, 3));
    });
    ChooseColorArgs args;
    EXPECT_TRUE(dialog.VBChooseColor(args));
    // Checked once the call is back, since a fatal assertion in the callback would leave only the
    // callback. Without a click the slot checks below would mean nothing.
    ASSERT_TRUE(clicked) << "the dialog has no button that adds a custom colour";

    EXPECT_EQ(args.Color, 0x00030201);
    EXPECT_EQ(dialog.CustomColor(0), 0x00EFCDAB) << "the first slot takes the added colour";
    for (std::size_t i = 1; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.CustomColor(static_cast<std::int16_t>(i)), before[i]);
    }
}

TEST(QtColorDialogTest, ACancelGivesMinusOneAndFetchesItsZeroCode) {
    QtPlatform platform;
    cCommonDialog dialog(platform);
    // An owner that names no window fails the call before any dialog opens.
    ChooseColorArgs failing{.Owner = 0x7FFF0000};
    // Besides testing the failure, this leaves -1 and a non-zero code behind, so the zeros
    // expected after the cancel must have been written by the second call.
    EXPECT_FALSE(dialog.VBChooseColor(failing));
    EXPECT_EQ(dialog.APIReturn(), -1);
    EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(CDERR_DIALOGFAILURE));
    EXPECT_EQ(failing.Color, -1);

    dialog.CustomColor(7, -1); // all bits set, which the dialog cannot show
    WhenDialogShown<QColorDialog>(Close::Reject, [](QColorDialog& colorDialog) {
        // Changes the colour before rejecting, to show that a cancelled choice does not reach the
        // caller.
        colorDialog.setCurrentColor(QColor(9, 9, 9));
    });
    // Starts from a valid colour, so the -1 found afterwards was put there by the cancel.
    ChooseColorArgs args{.Color = 0x00445566};
    EXPECT_FALSE(dialog.VBChooseColor(args));
    EXPECT_EQ(args.Color, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    // A 0 fetches the code, which a plain cancel leaves at 0.
    EXPECT_EQ(dialog.ExtendedError(), 0);
    // Slot 7 holds 0xFFFFFFFF. Copying it back through red, green and blue alone would give
    // 0x00FFFFFF, so the entry must be left as it was when the dialog did not change it.
    EXPECT_EQ(dialog.CustomColor(7), -1) << "an entry nobody changed keeps all its bits";
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
}

// ---------------------------------------------------------------------------
// Records the layer refuses

struct RefusedRecordCase {
    // Kept to letters, digits and underscores, the characters googletest accepts in the name of a
    // parameterised test.
    const char* name;
    // Builds its own record and makes the call, so a single test body can serve both the colour
    // and the font function.
    std::function<BOOL(QtPlatform&)> call;
    // The code CommDlgExtendedError must give straight after the call.
    DWORD error;
};

// Carries nothing but the parameter. The test body makes its own platform, so an error code left
// by one row cannot satisfy the next.
class QtRefusedRecordTest : public ::testing::TestWithParam<RefusedRecordCase> {};

TEST_P(QtRefusedRecordTest, FailsWithOneCodeAndShowsNothing) {
    QtPlatform platform;
    // Closes any dialog that should not have opened, so that a fault shows as
    // a failure rather than a hang.
    bool dialogShown = false;
    QTimer guard;
    // The timer fires only while an event loop runs, which here means inside a dialog that opened
    // after all. The flag is declared before the timer and so outlives it.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            modal->reject();
        }
    });
    guard.start(20);

    // A refused record gives -1, which keeps it apart from the 0 of a cancel.
    EXPECT_EQ(GetParam().call(platform), -1);
    EXPECT_EQ(platform.CommDlgExtendedError(), GetParam().error);
    EXPECT_FALSE(dialogShown);
}

// Static storage, because the records ColorRequest returns by value keep pointing at it after the
// function has ended.
COLORREF CustomTable[16] = {};

// Returns a record with its size and table filled in. Each row then spoils one field, so the code
// it gets can be put down to that field.
CHOOSECOLORA ColorRequest() {
    CHOOSECOLORA request{};
    // The size of the record with 32-bit pointers, nine fields of four bytes. It is written out
    // because sizeof would give more in a 64-bit build.
    request.lStructSize = 36;
    request.lpCustColors = CustomTable;
    return request;
}

// Shared by the font rows for the same reason as the colour table: the pointer in a returned
// record must stay valid.
LOGFONTA FontRecord = {};

CHOOSEFONTA FontRequest() {
    CHOOSEFONTA request{};
    // 60 bytes is likewise the 32-bit size of the font record. The flags ask for screen fonts and
    // for a start from the LOGFONT, which is why a null lpLogFont is refused.
    request.lStructSize = 60;
    request.lpLogFont = &FontRecord;
    request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Records, QtRefusedRecordTest,
    ::testing::Values(RefusedRecordCase{"colour_record_of_the_wrong_size",
                                        [](QtPlatform& p) {
                                            CHOOSECOLORA request = ColorRequest();
                                            request.lStructSize = 40;
                                            return p.ChooseColorA(request);
                                        },
                                        CDERR_STRUCTSIZE},
                      RefusedRecordCase{"colour_record_without_custom_colours",
                                        [](QtPlatform& p) {
                                            CHOOSECOLORA request = ColorRequest();
                                            request.lpCustColors = nullptr;
                                            return p.ChooseColorA(request);
                                        },
                                        CDERR_INITIALIZATION},
                      RefusedRecordCase{"colour_record_with_an_unknown_owner",
                                        [](QtPlatform& p) {
                                            CHOOSECOLORA request = ColorRequest();
                                            // The platform of each row is new and has registered
                                            // no window, so this handle cannot name one.
                                            request.hwndOwner = 0x1234;
                                            return p.ChooseColorA(request);
                                        },
                                        CDERR_DIALOGFAILURE},
                      RefusedRecordCase{"font_record_of_the_wrong_size",
                                        [](QtPlatform& p) {
                                            CHOOSEFONTA request = FontRequest();
                                            request.lStructSize = 0;
                                            return p.ChooseFontA(request);
                                        },
                                        CDERR_STRUCTSIZE},
                      RefusedRecordCase{"font_record_without_a_logfont",
                                        [](QtPlatform& p) {
                                            CHOOSEFONTA request = FontRequest();
                                            request.lpLogFont = nullptr;
                                            return p.ChooseFontA(request);
                                        },
                                        CDERR_INITIALIZATION},
                      RefusedRecordCase{"font_record_with_an_unregistered_owner",
                                        [](QtPlatform& p) {
                                            // The widget is still alive when the call is made, so
                                            // the refusal rests on the handle's registration and
                                            // not on the widget being gone.
                                            QWidget gone;
                                            const HWND handle = p.RegisterWindow(&gone);
                                            p.UnregisterWindow(handle);
                                            CHOOSEFONTA request = FontRequest();
                                            request.hwndOwner = handle;
                                            return p.ChooseFontA(request);
                                        },
                                        CDERR_DIALOGFAILURE}),
    RowName{});

// ---------------------------------------------------------------------------
// The font dialog

TEST(QtFontDialogTest, AChosenFontComesBackIntoTheFontObject) {
    QtPlatform platform;
    cCommonDialog dialog(platform);
    StdFont font;
    font.PutProperty(DISPID_FONT_NAME, u"DejaVu Sans Mono"s);
    // CY counts ten-thousandths, so 120000 is 12 points, and the 140000 expected below is 14.
    font.PutProperty(DISPID_FONT_SIZE, CY{120000});
    font.PutProperty(DISPID_FONT_UNDER, true);

    QFont opened;
    WhenDialogShown<QFontDialog>(Close::Accept, [&](QFontDialog& fontDialog) {
        opened = fontDialog.currentFont();
        // Differs from the opening font in family, size, weight and strike-out, and has no
        // underline. The underline must therefore be cleared in the font object, not merely left
        // as it was.
        QFont chosen(QStringLiteral("DejaVu Serif"), 14, QFont::Bold);
        chosen.setStrikeOut(true);
        fontDialog.setCurrentFont(chosen);
    });
    ChooseFontArgs args{.CurFont = &font};
    EXPECT_TRUE(dialog.VBChooseFont(args));

    EXPECT_EQ(opened.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(opened.pointSize(), 12);
    EXPECT_TRUE(opened.underline());
    EXPECT_FALSE(opened.bold());
    EXPECT_FALSE(opened.italic()) << "opened on the upright style the record asks for";

    // A twelve-letter name written over a sixteen-letter one.
    EXPECT_EQ(font.GetProperty(DISPID_FONT_NAME), Variant(u"DejaVu Serif"s));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_SIZE), Variant(CY{140000}));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_WEIGHT), Variant(SHORT{700}));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_STRIKE), Variant(true));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_UNDER), Variant(false));
    EXPECT_EQ(font.GetProperty(DISPID_FONT_ITALIC), Variant(false));
    // 0x41 is CF_SCREENFONTS (0x1) with CF_INITTOLOGFONTSTRUCT (0x40).
    EXPECT_EQ(args.Flags, 0x41);
    EXPECT_EQ(args.Color, 0);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST(QtFontDialogTest, ACancelLeavesTheFontAndKeepsWhatWasSettledBefore) {
    struct Row {
        const char* name;
        std::int32_t flags;
        bool printerContext;
        // The flags the call leaves behind despite the cancel. 0x141 is screen fonts (0x1), start
        // from the LOGFONT (0x40) and effects (0x100); in 0x142 the caller's printer fonts (0x2)
        // stand in place of screen fonts.
        std::int32_t flagsAfter;
    };
    const Row rows[] = {
        {"screen fonts", 0, false, 0x141},
        {"printer fonts from the current printer", 0x2, true, 0x142},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New objects for each row, so a printer context or error code from one cannot show up in
        // the other.
        QtPlatform platform;
        cCommonDialog dialog(platform);
        StdFont font;
        font.PutProperty(DISPID_FONT_NAME, u"DejaVu Sans"s);
        font.PutProperty(DISPID_FONT_SIZE, 9.0);
        // Taken after the properties are set and before the dialog runs, so it holds the values a
        // cancel has to preserve.
        const std::vector<Variant> before = Snapshot(font);

        WhenDialogShown<QFontDialog>(Close::Reject, [](QFontDialog& fontDialog) {
            fontDialog.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 30));
        });
        ChooseFontArgs args{.CurFont = &font, .Color = 0x0000FF00, .Flags = row.flags};
        EXPECT_FALSE(dialog.VBChooseFont(args));

        EXPECT_EQ(Snapshot(font), before);
        EXPECT_EQ(args.Color, 0x0000FF00);
        EXPECT_EQ(args.Flags, row.flagsAfter);
        if (row.printerContext) {
            // The caller gave no context, so the one found here was filled in by the call before
            // the dialog was cancelled, and it must lead to a printer.
            EXPECT_NE(platform.PrinterFromDC(args.PrinterDC), nullptr);
        } else {
            EXPECT_EQ(args.PrinterDC, 0);
        }
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
    }
}

TEST(QtFontDialogTest, WritesTheChoiceIntoTheRecordsOverTheStartOfTheName) {
    QtPlatform platform;
    LOGFONTA logFont{};
    logFont.lfHeight = -16;
    // Fills 31 of the 32 bytes and leaves the last as the NUL from the initialisation. The X's
    // that survive show how much of the name was written.
    std::memset(logFont.lfFaceName, 'X', LF_FACESIZE - 1);
    CHOOSEFONTA request{};
    request.lStructSize = 60;
    request.lpLogFont = &logFont;
    request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_USESTYLE;
    request.rgbColors = 0x00102030;
    request.nSizeMin = 30;
    request.nSizeMax = 8; // size limits are not honoured, whatever they say

    WhenDialogShown<QFontDialog>(Close::Accept, [](QFontDialog& fontDialog) {
        QFont chosen(QStringLiteral("DejaVu Sans"), 20);
        chosen.setStyleName(QStringLiteral("Book"));
        fontDialog.setCurrentFont(chosen);
    });
    EXPECT_EQ(platform.ChooseFontA(request), 1);
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);

    const float twips = platform.ScreenTwipsPerPixelY();
    // A point is 20 twips, so 20 points are 400. At 96 dots per inch a pixel is 15 twips, and 400
    // / 15 = 26.67 rounds to 27, giving a height of -27.
    EXPECT_EQ(logFont.lfHeight, -static_cast<LONG>(std::lround(20 * 20 / twips)));
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(logFont.lfItalic, 0);
    // Eleven letters and a NUL replace the first 12 bytes. The 19 X's after them and the old final
    // NUL make up the 32.
    EXPECT_EQ(std::string(logFont.lfFaceName, LF_FACESIZE),
              "DejaVu Sans"s + '\0' + std::string(19, 'X') + '\0');
    // iPointSize counts tenths of a point, so 20 points are 200.
    EXPECT_EQ(request.iPointSize, 200);
    // The mask compares the style bits alone, leaving room for others that nFontType may carry.
    EXPECT_EQ(request.nFontType & (BOLD_FONTTYPE | ITALIC_FONTTYPE | REGULAR_FONTTYPE),
              REGULAR_FONTTYPE);
    EXPECT_EQ(request.Flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_USESTYLE);
    EXPECT_EQ(request.rgbColors, 0x00102030u);
    // CF_USESTYLE is set without a style buffer, so the call has to succeed without anywhere to
    // write the style name.
    EXPECT_EQ(request.lpszStyle, nullptr);
}

// ---------------------------------------------------------------------------
// System colours, the screen and the printer

TEST(QtSystemColorsTest, FollowTheApplicationPalette) {
    // The palette belongs to the whole application, so it is saved here and put back at the end
    // for the tests that follow.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    int shade = 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // Numbers each group and role pair, and the number becomes the red value, so no two
            // colours are alike: the first is (1, 254, 7). Reading the inactive group or a wrong
            // role then gives a mismatch.
            ++shade;
            palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                             QColor(shade, 255 - shade, (shade * 7) % 256));
        }
    }
    QApplication::setPalette(palette);

    struct Row {
        const char* name;
        INT index;
        QPalette::ColorRole role;
    };
    const Row rows[] = {
        {"window background", COLOR_WINDOW, QPalette::Base},
        {"window text", COLOR_WINDOWTEXT, QPalette::Text},
        {"menu", COLOR_MENU, QPalette::Window},
        {"menu text", COLOR_MENUTEXT, QPalette::WindowText},
        {"highlight", COLOR_HIGHLIGHT, QPalette::Highlight},
        {"highlighted text", COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText},
        {"button face", COLOR_BTNFACE, QPalette::Button},
    };
    // Made after the palette is set, so the colours the object starts with come from the new
    // palette.
    QtPlatform platform;
    cCommonDialog dialog(platform);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::int32_t expected = Ref(palette.color(QPalette::Active, row.role));
        EXPECT_EQ(static_cast<std::int32_t>(platform.GetSysColor(row.index)), expected);
        // In a new object, slot i of the custom table starts as system colour i.
        EXPECT_EQ(dialog.CustomColor(static_cast<std::int16_t>(row.index)), expected);
    }
    // The indexes on either side of 0 to 15 answer 0 and are not looked up.
    EXPECT_EQ(platform.GetSysColor(-1), 0u);
    EXPECT_EQ(platform.GetSysColor(16), 0u);
    QApplication::setPalette(saved);
}

TEST(QtScreenAndPrinterTest, AnswerFromThePrimaryScreenAndOneCurrentPrinter) {
    QtPlatform platform;
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // An inch is 1440 twips, so the result falls as the resolution rises: 15 at 96 dots per inch,
    // 10 at 144.
    EXPECT_FLOAT_EQ(platform.ScreenTwipsPerPixelY(), static_cast<float>(1440.0 / dpi));

    const HDC printer = platform.CurrentPrinterDC();
    EXPECT_NE(printer, 0);
    EXPECT_NE(printer, -1);
    EXPECT_NE(platform.PrinterFromDC(printer), nullptr);
    // Asking again gives the same handle, so a caller may hold on to the first one.
    EXPECT_EQ(platform.CurrentPrinterDC(), printer);
}

} // namespace
