#pragma once

// The main window's form, as it was designed: one table that both windows
// build their controls from, so that a caption or a place is written once.

#include <array>
#include <cstddef>
#include <string_view>

namespace tesmora::ui {

/// The form's controls by their designer names, in creation and Tab order.
enum class FormControl { Label1, Text1, Command2, Label2, Text2, Command3, Command1, log };

/// What a control is; each window makes its own widget for a kind.
enum class FormControlKind { Label, PathBox, Button, ReportBox };

/// A place on the form in twips (1/1440 inch).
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

/// One control of the form.
struct FormControlSpec {
    FormControl control;
    std::string_view name; ///< the designer name, which tests find it by
    FormControlKind kind;
    std::u16string_view caption; ///< empty for a box, whose text is not fixed
    TwipRect twips;
};

/// The form's controls, indexed by FormControl.
inline constexpr std::array<FormControlSpec, 8> FormControls{{
    {FormControl::Label1, "Label1", FormControlKind::Label, u"Reference :", {120, 120, 1815, 255}},
    {FormControl::Text1, "Text1", FormControlKind::PathBox, u"", {120, 360, 8415, 285}},
    {FormControl::Command2, "Command2", FormControlKind::Button, u"...", {8640, 360, 315, 285}},
    {FormControl::Label2,
     "Label2",
     FormControlKind::Label,
     u"File to check :",
     {120, 720, 1815, 255}},
    {FormControl::Text2, "Text2", FormControlKind::PathBox, u"", {120, 960, 8415, 285}},
    {FormControl::Command3, "Command3", FormControlKind::Button, u"...", {8640, 960, 315, 285}},
    {FormControl::Command1, "Command1", FormControlKind::Button, u"Check", {7680, 1440, 1215, 375}},
    {FormControl::log, "log", FormControlKind::ReportBox, u"", {120, 2040, 8775, 4815}},
}};

/// The row of `control` in FormControls.
constexpr const FormControlSpec& SpecOf(FormControl control) {
    return FormControls[static_cast<std::size_t>(control)];
}

constexpr bool RowsFollowTheEnum() {
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        if (FormControls[i].control != static_cast<FormControl>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowTheEnum(), "FormControls is indexed by FormControl");

/// The button that runs a check, also on Enter in a box.
inline constexpr FormControl CheckButton = FormControl::Command1;

/// The control that has the keyboard focus when the window opens: the box of
/// the file to check, since the reference is filled in already.
inline constexpr FormControl FirstFocus = FormControl::Text2;

/// The client area: the controls with the same margin right of the browse
/// buttons and below the report box as left of and above them, so that
/// nothing is cut off (605 x 465 pixels at 96 dpi).
inline constexpr int FormMarginTwips = 120;
inline constexpr int ClientWidthTwips = SpecOf(FormControl::Command2).twips.left +
                                        SpecOf(FormControl::Command2).twips.width + FormMarginTwips;
inline constexpr int ClientHeightTwips =
    SpecOf(FormControl::log).twips.top + SpecOf(FormControl::log).twips.height + FormMarginTwips;

/// The screen density at which the form's pixels are its twips / 15.
inline constexpr int FormDpi = 96;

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

} // namespace tesmora::ui
