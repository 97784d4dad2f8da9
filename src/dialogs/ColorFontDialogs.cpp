// The colour dialog, its table of custom colours and the font dialog.
#include "dialogs/FaceName.h"
#include "dialogs/FlagWord.h"
#include "dialogs/cCommonDialog.h"
#include "platform/ColorFontRecords.h"
#include "platform/VariantConvert.h"
#include "util/Rounding.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tesmora {
namespace {

using namespace platform;

// A font's lfItalic, lfUnderline and lfStrikeOut say yes with every bit set.
constexpr BYTE FontFlagSet = 0xFF;

constexpr double TwipsPerPoint = 20.0;
constexpr std::int64_t CurrencyScale = 10000;

std::int32_t Int32OrOverflow(double value, const char* what) {
    // Both limits are exact as doubles; a NaN fails both comparisons.
    if (!(value >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          value <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        throw std::overflow_error(what);
    }
    return static_cast<std::int32_t>(value);
}

// The character height in pixels that asks the dialog for `size` points:
// negative, as the font records expect a character height (not a cell
// height). The ratio is taken in single precision, as the screen's pixel
// height is.
LONG HeightFromSize(CY size, float twipsPerPixel) {
    if (twipsPerPixel == 0.0f) {
        throw std::overflow_error("the screen reports no pixel height");
    }
    const float pixelsPerPoint = static_cast<float>(TwipsPerPoint) / twipsPerPixel;
    const double points = static_cast<double>(size.int64) / static_cast<double>(CurrencyScale);
    return Int32OrOverflow(RoundHalfEven(-(points * static_cast<double>(pixelsPerPoint))),
                           "font height in pixels does not fit a 32-bit integer");
}

// `size` in tenths of a point, multiplied exactly on the count of
// ten-thousandths and rounded half to even.
INT TenthsFromSize(CY size) {
    constexpr std::int64_t TenthsPerPoint = 10;
    constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max() / TenthsPerPoint;
    if (size.int64 > Limit || size.int64 < -Limit) {
        throw std::overflow_error("font size in tenths of a point does not fit");
    }
    const std::int64_t whole = RoundCurrency(CY{size.int64 * TenthsPerPoint});
    if (whole < std::numeric_limits<INT>::min() || whole > std::numeric_limits<INT>::max()) {
        throw std::overflow_error("font size in tenths of a point does not fit a 32-bit integer");
    }
    return static_cast<INT>(whole);
}

BYTE FontFlag(IFontDisp& font, DISPID id) {
    return VariantToBool(font.GetProperty(id)) ? FontFlagSet : BYTE{0};
}

} // namespace

void cCommonDialog::FillCustomColors() {
    for (std::size_t i = 0; i < customColors_.size(); ++i) {
        customColors_[i] = static_cast<std::int32_t>(platform_.GetSysColor(static_cast<INT>(i)));
    }
    customColorsLoaded_ = true;
}

std::int32_t cCommonDialog::CustomColor(std::int16_t i) {
    // The table is filled first, so even a bad index loads it.
    if (!customColorsLoaded_) {
        FillCustomColors();
    }
    if (i < 0 || static_cast<std::size_t>(i) >= customColors_.size()) {
        return -1;
    }
    return customColors_[static_cast<std::size_t>(i)];
}

void cCommonDialog::CustomColor(std::int16_t i, std::int32_t iValue) {
    if (!customColorsLoaded_) {
        FillCustomColors();
    }
    if (i >= 0 && static_cast<std::size_t>(i) < customColors_.size()) {
        customColors_[static_cast<std::size_t>(i)] = iValue;
    }
}

bool cCommonDialog::VBChooseColor(ChooseColorArgs& args) {
    // Unlike the other dialogs this one leaves the status of the last call
    // alone until the dialog answers.
    CHOOSECOLORA request{};
    request.lStructSize = ChooseColorRecordSize;
    if (args.Owner != -1) {
        request.hwndOwner = args.Owner;
    }
    request.rgbResult = static_cast<COLORREF>(args.Color);

    request.Flags = detail::FlagWord(CC_RGBINIT | (args.AnyColor ? CC_ANYCOLOR : CC_SOLIDCOLOR),
                                     {
                                         {args.FullOpen, CC_FULLOPEN},
                                         {args.DisableFullOpen, CC_PREVENTFULLOPEN},
                                     },
                                     args.Flags, CC_ENABLEHOOK | CC_ENABLETEMPLATE);

    if (!customColorsLoaded_) {
        FillCustomColors();
    }
    // The dialog edits the object's own table, not a copy. The unsigned view
    // of a signed array is an allowed alias.
    request.lpCustColors = reinterpret_cast<COLORREF*>(customColors_.data());

    if (TakeResult(platform_.ChooseColorA(request))) {
        args.Color = static_cast<std::int32_t>(request.rgbResult);
        return true;
    }
    args.Color = -1;
    return false;
}

bool cCommonDialog::VBChooseFont(ChooseFontArgs& args) {
    ClearStatus();

    // The printer context and the flag word go back to the caller as soon as
    // they are settled, so they stay even when a later step raises.
    auto flags = [&args] {
        return static_cast<DWORD>(args.Flags);
    };
    auto setFlags = [&args](DWORD word) {
        args.Flags = static_cast<std::int32_t>(word);
    };
    if (args.PrinterDC == -1) {
        args.PrinterDC = 0;
        if ((flags() & CF_PRINTERFONTS) != 0) {
            args.PrinterDC = platform_.CurrentPrinterDC();
        }
    } else {
        setFlags(flags() | CF_PRINTERFONTS);
    }
    if ((flags() & CF_PRINTERFONTS) == 0) {
        setFlags(flags() | CF_SCREENFONTS);
    }
    if (args.Color != 0) {
        setFlags(flags() | CF_EFFECTS);
    }
    if (args.MinSize != 0 || args.MaxSize != 0) {
        setFlags(flags() | CF_LIMITSIZE);
    }
    setFlags((flags() & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY)) | CF_INITTOLOGFONTSTRUCT);

    // Like any other failure of the font object, a missing one ends the call
    // here, after the printer context and the flag word went back.
    if (args.CurFont == nullptr) {
        throw std::runtime_error("no font object to start the font dialog from");
    }
    IFontDisp& font = *args.CurFont;

    LOGFONTA logFont{};
    const float twipsPerPixel = platform_.ScreenTwipsPerPixelY();
    logFont.lfHeight =
        HeightFromSize(VariantToCurrency(font.GetProperty(DISPID_FONT_SIZE)), twipsPerPixel);
    logFont.lfWeight = VariantToShort(font.GetProperty(DISPID_FONT_WEIGHT));
    logFont.lfItalic = FontFlag(font, DISPID_FONT_ITALIC);
    logFont.lfUnderline = FontFlag(font, DISPID_FONT_UNDER);
    logFont.lfStrikeOut = FontFlag(font, DISPID_FONT_STRIKE);
    detail::TextToBytes(logFont.lfFaceName, VariantToText(font.GetProperty(DISPID_FONT_NAME)));

    CHOOSEFONTA request{};
    request.lStructSize = ChooseFontRecordSize;
    if (args.Owner != -1) {
        request.hwndOwner = args.Owner;
    }
    request.hDC = args.PrinterDC;
    request.lpLogFont = &logFont;
    request.iPointSize = TenthsFromSize(VariantToCurrency(font.GetProperty(DISPID_FONT_SIZE)));
    request.Flags = flags();
    request.rgbColors = static_cast<COLORREF>(args.Color);
    request.nSizeMin = args.MinSize;
    request.nSizeMax = args.MaxSize;

    if (!TakeResult(platform_.ChooseFontA(request))) {
        return false;
    }

    setFlags(request.Flags);
    args.Color = static_cast<std::int32_t>(request.rgbColors);
    // Bold goes before Weight, so that the weight the dialog chose has the
    // last word.
    font.PutProperty(DISPID_FONT_BOLD, LONG{request.nFontType & BOLD_FONTTYPE});
    font.PutProperty(DISPID_FONT_ITALIC, logFont.lfItalic);
    font.PutProperty(DISPID_FONT_STRIKE, logFont.lfStrikeOut);
    font.PutProperty(DISPID_FONT_UNDER, logFont.lfUnderline);
    font.PutProperty(DISPID_FONT_WEIGHT, logFont.lfWeight);
    font.PutProperty(DISPID_FONT_SIZE, static_cast<double>(request.iPointSize) / 10.0);
    // The dialog may leave bytes of the earlier name after its NUL; the font
    // keeps only what stands before the first NUL.
    font.PutProperty(DISPID_FONT_NAME, detail::BytesToText(logFont.lfFaceName));
    return true;
}

} // namespace tesmora
