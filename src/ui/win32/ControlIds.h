#pragma once

#include "ui/MainForm.h"

namespace tesmora::ui::win32 {

/// A control of the main window, by its designer name.
using ControlId = FormControl;

/// The dialog item identifier of a control: 101 for the first of the form,
/// then one more for each, in the order in which Tab visits them.
constexpr int DialogItemId(ControlId id) {
    return 101 + static_cast<int>(id);
}

/// Whether `itemId` is the dialog item identifier of a control of the form.
constexpr bool IsFormItem(int itemId) {
    return itemId >= DialogItemId(ControlId::Label1) &&
           itemId < DialogItemId(ControlId::Label1) + static_cast<int>(FormControls.size());
}

/// The control of a dialog item identifier for which IsFormItem holds.
constexpr ControlId ControlOfItem(int itemId) {
    return static_cast<ControlId>(itemId - DialogItemId(ControlId::Label1));
}

} // namespace tesmora::ui::win32
