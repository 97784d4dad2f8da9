#pragma once

#include "platform/PrintRecords.h"

#include <algorithm>

/// The page-setup request's units and margins, apart from the toolkit's page
/// layout: which unit the request's margins are in, and how they go between
/// the record's whole numbers and the dialog's fractional ones.
namespace tesmora::platform {

/// The four margins of a page, in a unit that the caller knows.
struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// The unit of a page-setup request's margins, and how many of them make one
/// of the dialog's units (an inch or a millimetre) and one millimetre.
struct PageUnit {
    bool inches;
    double perUnit;
    double perMillimetre;
    DWORD flag;
};

/// The unit the request's flags name; with neither flag, the unit of the
/// user's locale. Requests with both flags are refused before this is asked.
PageUnit PickPageUnit(DWORD flags, bool metricLocale);

/// The margins that a dialog starts from when the request brings none.
Margins DefaultMargins(const PageUnit& unit);

/// The record's margins in the dialog's unit; a negative one becomes none,
/// since the dialog has no negative margins.
Margins MarginsFromRect(const RECT& rect, double perUnit);

/// `margins` in the record's whole units, each rounded and held within 32 bits.
RECT RectFromMargins(const Margins& margins, double perUnit);

/// Each side of `a` and `b` through `pick`; for RECT and Margins alike.
template <typename Sides, typename Pick> Sides EachSide(const Sides& a, const Sides& b, Pick pick) {
    return {pick(a.left, b.left), pick(a.top, b.top), pick(a.right, b.right),
            pick(a.bottom, b.bottom)};
}

/// Each side of `margins`, raised to that of `minimum` where it is smaller.
template <typename Sides> Sides AtLeast(const Sides& margins, const Sides& minimum) {
    return EachSide(margins, minimum, [](auto x, auto y) { return std::max(x, y); });
}

/// Each side of `margins`, lowered to that of `maximum` where it is larger.
template <typename Sides> Sides AtMost(const Sides& margins, const Sides& maximum) {
    return EachSide(margins, maximum, [](auto x, auto y) { return std::min(x, y); });
}

} // namespace tesmora::platform
