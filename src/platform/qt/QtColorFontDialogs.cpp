// The colour and font dialogs on Qt's own widgets, the system colours from the
// application palette, and the screen and printer queries behind them.
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/RecordCheck.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tesmora::platform {
namespace {

// Neither 0 nor 1, so that a caller tells a failure from a cancel and asks
// for the error code.
constexpr BOOL DialogFailed = -1;
constexpr BOOL DialogConfirmed = 1;
constexpr BOOL DialogCancelled = 0;

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;
constexpr float DefaultTwipsPerPixel = 15.0f;
constexpr BYTE FontFlagOn = 1;

// Far beyond any text size, and small enough that the dialog's preview of a
// record asking for a huge font stays cheap.
constexpr double MaxInitialPointSize = 1000.0;

/// The record faults of a colour or font request: its size, the table or
/// font record it cannot do without, and an owner that names no live window
/// (where the file and print dialogs open without one).
template <typename Record, typename Needed>
DWORD ColorFontRecordFault(const Record& request, DWORD expectedSize, Needed* Record::*needed,
                           const QWidget* owner) {
    return FirstRecordFault(request.lStructSize, expectedSize,
                            {
                                {request.*needed == nullptr, CDERR_INITIALIZATION},
                                {request.hwndOwner != 0 && owner == nullptr, CDERR_DIALOGFAILURE},
                            });
}

QColor FromColorRef(COLORREF color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

COLORREF ToColorRef(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<COLORREF>(rgb.red()) | (static_cast<COLORREF>(rgb.green()) << 8) |
           (static_cast<COLORREF>(rgb.blue()) << 16);
}

// The palette role that plays the part of each system colour on this desktop.
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr std::array<PaletteSlot, 16> SystemColorSlots{{
    {QPalette::Active, QPalette::Midlight},        // COLOR_SCROLLBAR
    {QPalette::Active, QPalette::Dark},            // COLOR_BACKGROUND
    {QPalette::Active, QPalette::Highlight},       // COLOR_ACTIVECAPTION
    {QPalette::Inactive, QPalette::Highlight},     // COLOR_INACTIVECAPTION
    {QPalette::Active, QPalette::Window},          // COLOR_MENU
    {QPalette::Active, QPalette::Base},            // COLOR_WINDOW
    {QPalette::Active, QPalette::Shadow},          // COLOR_WINDOWFRAME
    {QPalette::Active, QPalette::WindowText},      // COLOR_MENUTEXT
    {QPalette::Active, QPalette::Text},            // COLOR_WINDOWTEXT
    {QPalette::Active, QPalette::HighlightedText}, // COLOR_CAPTIONTEXT
    {QPalette::Active, QPalette::Button},          // COLOR_ACTIVEBORDER
    {QPalette::Inactive, QPalette::Button},        // COLOR_INACTIVEBORDER
    {QPalette::Active, QPalette::Mid},             // COLOR_APPWORKSPACE
    {QPalette::Active, QPalette::Highlight},       // COLOR_HIGHLIGHT
    {QPalette::Active, QPalette::HighlightedText}, // COLOR_HIGHLIGHTTEXT
    {QPalette::Active, QPalette::Button},          // COLOR_BTNFACE
}};

// The face name in a record's field: up to the first NUL, and never past the
// field, whether or not it holds a NUL.
QString FaceNameFromField(const char (&field)[LF_FACESIZE]) {
    const char* end = std::find(std::begin(field), std::end(field), '\0');
    return QString::fromUtf8(field, end - std::begin(field));
}

// Writes the name over the start of the field with one closing NUL, as the
// platform's dialog does; bytes of an earlier, longer name stay behind it.
void FaceNameToField(const QString& name, char (&field)[LF_FACESIZE]) {
    const QByteArray utf8 = name.toUtf8();
    const std::size_t length =
        FaceNameFit(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    std::memcpy(field, utf8.constData(), length);
    field[length] = '\0';
}

QFont FontFromRecord(const LOGFONTA& logFont, float twipsPerPixel) {
    QFont font = QApplication::font();
    const QString family = FaceNameFromField(logFont.lfFaceName);
    if (!family.isEmpty()) {
        font.setFamilies({family});
    }
    // A negative height is the character height in pixels. Qt cannot ask for
    // a cell height, so a positive one is taken the same way.
    if (logFont.lfHeight != 0) {
        const double pixels = std::abs(static_cast<double>(logFont.lfHeight));
        const double points = pixels * static_cast<double>(twipsPerPixel) / TwipsPerPoint;
        font.setPointSizeF(std::clamp(points, 1.0, MaxInitialPointSize));
    }
    if (logFont.lfWeight != FW_DONTCARE) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.lfWeight, 1, 1000)));
    }
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // Qt's dialog picks the style by its name, and names differ from one font
    // file to the next ("Book", "Regular", "Roman"); without the name of the
    // style that matches, it may open on an oblique one.
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

double PointSizeOf(const QFont& font, float twipsPerPixel) {
    if (font.pointSizeF() > 0) {
        return font.pointSizeF();
    }
    return font.pixelSize() > 0
               ? font.pixelSize() * static_cast<double>(twipsPerPixel) / TwipsPerPoint
               : 0.0;
}

// A size in points that the dialog chose, which Qt keeps well inside 32 bits.
INT RoundToInt(double value) {
    return static_cast<INT>(std::clamp(std::lround(value), -0x7FFFFFFFL, 0x7FFFFFFFL));
}

void WriteChosenFont(const QFont& font, float twipsPerPixel, CHOOSEFONTA& request) {
    LOGFONTA& logFont = *request.lpLogFont;
    const double points = PointSizeOf(font, twipsPerPixel);
    logFont.lfHeight = -RoundToInt(points * TwipsPerPoint / static_cast<double>(twipsPerPixel));
    logFont.lfWidth = 0;
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? FontFlagOn : BYTE{0};
    logFont.lfUnderline = font.underline() ? FontFlagOn : BYTE{0};
    logFont.lfStrikeOut = font.strikeOut() ? FontFlagOn : BYTE{0};
    FaceNameToField(font.family(), logFont.lfFaceName);

    request.iPointSize = RoundToInt(points * 10.0);
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD;
    WORD type = SCREEN_FONTTYPE;
    if (bold) {
        type |= BOLD_FONTTYPE;
    }
    if (font.italic()) {
        type |= ITALIC_FONTTYPE;
    }
    if (!bold && !font.italic()) {
        type |= REGULAR_FONTTYPE;
    }
    request.nFontType = type;
}

} // namespace

BOOL QtPlatform::ChooseColorA(CHOOSECOLORA& request) {
    QWidget* owner = WindowFromHandle(request.hwndOwner);
    if (RefuseRequest(ColorFontRecordFault(request, ChooseColorRecordSize,
                                           &CHOOSECOLORA::lpCustColors, owner))) {
        return DialogFailed;
    }

    // Qt keeps one set of custom colours for the whole program: it shows the
    // caller's table, and the entries the user changed go back into it. Only
    // the colour bits take part; an entry nobody touched keeps all its bits.
    // Qt would also save the set for the user's other programs; the platform
    // keeps Qt's settings off disk, so the caller's table is the only copy
    // that outlives the dialog.
    const std::span<COLORREF> table(request.lpCustColors, CustomColorCount);
    const int count = std::min(QColorDialog::customCount(), static_cast<int>(table.size()));
    for (int i = 0; i < count; ++i) {
        QColorDialog::setCustomColor(i, FromColorRef(table[static_cast<std::size_t>(i)]));
    }

    // Solid or any colour, full or short: Qt's dialog has one form only.
    QColorDialog dialog(owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor((request.Flags & CC_RGBINIT) != 0 ? FromColorRef(request.rgbResult)
                                                             : QColor(Qt::black));
    const bool accepted = dialog.exec() == QDialog::Accepted;

    for (int i = 0; i < count; ++i) {
        COLORREF& entry = table[static_cast<std::size_t>(i)];
        const COLORREF shown = ToColorRef(FromColorRef(entry));
        const COLORREF now = ToColorRef(QColorDialog::customColor(i));
        if (now != shown) {
            entry = now;
        }
    }
    if (accepted) {
        request.rgbResult = ToColorRef(dialog.selectedColor());
    }
    SetLastError(0);
    return accepted ? DialogConfirmed : DialogCancelled;
}

BOOL QtPlatform::ChooseFontA(CHOOSEFONTA& request) {
    QWidget* owner = WindowFromHandle(request.hwndOwner);
    if (RefuseRequest(
            ColorFontRecordFault(request, ChooseFontRecordSize, &CHOOSEFONTA::lpLogFont, owner))) {
        return DialogFailed;
    }
    // Only an application can tell which fonts there are.
    if (QFontDatabase::families().isEmpty()) {
        SetLastError(CFERR_NOFONTS);
        return DialogFailed;
    }

    // Size limits, printer fonts, the style buffer and the colour choice have
    // no counterpart in Qt's dialog and are ignored; the style buffer has no
    // size in the record, so nothing is ever written through it.
    const float twipsPerPixel = ScreenTwipsPerPixelY();
    QFontDialog dialog(owner);
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if ((request.Flags & CF_FIXEDPITCHONLY) != 0) {
        options |= QFontDialog::MonospacedFonts;
    }
    if ((request.Flags & (CF_SCALABLEONLY | CF_TTONLY)) != 0) {
        options |= QFontDialog::ScalableFonts;
    }
    dialog.setOptions(options);
    dialog.setCurrentFont((request.Flags & CF_INITTOLOGFONTSTRUCT) != 0
                              ? FontFromRecord(*request.lpLogFont, twipsPerPixel)
                              : QApplication::font());
    if (dialog.exec() != QDialog::Accepted) {
        SetLastError(0);
        return DialogCancelled;
    }

    WriteChosenFont(dialog.selectedFont(), twipsPerPixel, request);
    SetLastError(0);
    return DialogConfirmed;
}

COLORREF QtPlatform::GetSysColor(INT index) {
    if (qGuiApp == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= SystemColorSlots.size()) {
        return 0;
    }
    const PaletteSlot slot = SystemColorSlots[static_cast<std::size_t>(index)];
    return ToColorRef(QGuiApplication::palette().color(slot.group, slot.role));
}

float QtPlatform::ScreenTwipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen == nullptr ? 0.0 : screen->logicalDotsPerInchY();
    return dpi > 0.0 ? static_cast<float>(TwipsPerInch / dpi) : DefaultTwipsPerPixel;
}

HDC QtPlatform::CurrentPrinterDC() {
    // One context for the current printer, as long as this object lives.
    if (currentPrinterDC_ != 0 && PrinterFromDC(currentPrinterDC_) != nullptr) {
        return currentPrinterDC_;
    }
    auto printer = std::make_shared<QPrinter>();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    if (!printer->isValid()) {
        throw std::runtime_error("there is no printer to be had");
    }
    currentPrinterDC_ = CreateDC(std::move(printer));
    return currentPrinterDC_;
}

} // namespace tesmora::platform
