#pragma once

namespace tesmora::ui::win32 {

/// The control identifiers of the main window, one for each control of the
/// form, in the order in which Tab visits them (labels are skipped).
enum class ControlId : int {
    Label1 = 101,
    Text1 = 102,
    Command2 = 103,
    Label2 = 104,
    Text2 = 105,
    Command3 = 106,
    Command1 = 107,
    log = 108,
};

} // namespace tesmora::ui::win32
