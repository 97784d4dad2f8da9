#pragma once

#include "ui/win32/ControlIds.h"

#include <array>

namespace tesmora::ui::win32 {

/// A place on the form in twips (1/1440 inch), as the form was designed.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

/// A place in pixels of the window's client area.
struct PixelRect {
    int left;
    int top;
    int width;
    int height;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// One control of the form: its identifier and its place.
struct ControlPlace {
    ControlId id;
    TwipRect twips;
};

/// The form's controls at their designed places, in creation (and Tab) order.
inline constexpr std::array<ControlPlace, 8> FormControls{{
    {ControlId::Label1, {120, 120, 1815, 255}},
    {ControlId::Text1, {120, 360, 8415, 285}},
    {ControlId::Command2, {8640, 360, 315, 285}},
    {ControlId::Label2, {120, 720, 1815, 255}},
    {ControlId::Text2, {120, 960, 8415, 285}},
    {ControlId::Command3, {8640, 960, 315, 285}},
    {ControlId::Command1, {7680, 1440, 1215, 375}},
    {ControlId::log, {120, 2040, 8775, 4815}},
}};

/// The client area: the controls with the same margin right of the browse
/// buttons and below the report box as left of and above them, so that
/// nothing is cut off (605 x 465 pixels at 96 dpi).
inline constexpr int FormMarginTwips = 120;
inline constexpr int ClientWidthTwips = 8640 + 315 + FormMarginTwips;
inline constexpr int ClientHeightTwips = 2040 + 4815 + FormMarginTwips;

/// Twips to pixels at `dpi` dots per inch, rounded to the nearest pixel.
constexpr int TwipsToPixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

/// A control's place in pixels at `dpi`. The edges are rounded, not the
/// sizes, so that controls that meet in twips still meet in pixels.
constexpr PixelRect ToPixels(const TwipRect& place, int dpi) {
    const int left = TwipsToPixels(place.left, dpi);
    const int top = TwipsToPixels(place.top, dpi);
    return {left, top, TwipsToPixels(place.left + place.width, dpi) - left,
            TwipsToPixels(place.top + place.height, dpi) - top};
}

} // namespace tesmora::ui::win32
