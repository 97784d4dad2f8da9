#include "platform/qt/PageMargins.h"

#include "platform/qt/PrintDialogRecord.h"

namespace tesmora::platform {
namespace {

// The margins a page-setup dialog starts from when the request brings none.
constexpr double DefaultMarginInches = 1.0;
constexpr double MillimetresPerInch = 25.4;

} // namespace

PageUnit PickPageUnit(DWORD flags, bool metricLocale) {
    constexpr PageUnit Inches{true, 1000.0, 1000.0 / MillimetresPerInch, PSD_INTHOUSANDTHSOFINCHES};
    constexpr PageUnit Millimetres{false, 100.0, 100.0, PSD_INHUNDREDTHSOFMILLIMETERS};
    if ((flags & PSD_INTHOUSANDTHSOFINCHES) != 0) {
        return Inches;
    }
    if ((flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0) {
        return Millimetres;
    }
    return metricLocale ? Millimetres : Inches;
}

Margins DefaultMargins(const PageUnit& unit) {
    const double side =
        unit.inches ? DefaultMarginInches : DefaultMarginInches * MillimetresPerInch;
    return {side, side, side, side};
}

Margins MarginsFromRect(const RECT& rect, double perUnit) {
    const auto side = [perUnit](LONG value) {
        return std::max(0.0, value / perUnit);
    };
    return {side(rect.left), side(rect.top), side(rect.right), side(rect.bottom)};
}

RECT RectFromMargins(const Margins& margins, double perUnit) {
    return {RoundToField<LONG>(margins.left * perUnit), RoundToField<LONG>(margins.top * perUnit),
            RoundToField<LONG>(margins.right * perUnit),
            RoundToField<LONG>(margins.bottom * perUnit)};
}

} // namespace tesmora::platform
