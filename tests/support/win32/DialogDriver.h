#pragma once

// Drives the real modal dialogs of this process from a second thread, the way
// a user would fill them in. The header is free of <windows.h>, so that tests
// of the dialog wrapper, whose records clash with its macros, can use it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tesmora::testing {

/// Control identifiers of the standard dialogs, as the platform publishes them.
namespace DialogControl {
inline constexpr int Ok = 0x1;
inline constexpr int Cancel = 0x2;
inline constexpr int FileList = 0x460;     // lst1: the files of the classic template
inline constexpr int FileTypes = 0x470;    // cmb1: the file-type (filter) list
inline constexpr int FileNameBox = 0x47c;  // cmb13: the file-name box
inline constexpr int FileNameEdit = 0x480; // edt1: the file-name box of older templates
inline constexpr int PrinterName = 0x473;  // cmb4: the printer list of the print dialog
} // namespace DialogControl

/// A dialog that the driver found. Every call reaches the dialog through
/// window messages, so it is safe from the driver's thread while the
/// dialog's own thread runs its modal loop.
class Dialog {
public:
    /// The dialog with this window handle.
    explicit Dialog(std::intptr_t handle) : handle_(handle) {}

    /// The dialog's window handle, as a number.
    std::intptr_t Handle() const { return handle_; }
    /// The window that owns the dialog, as a number; 0 for none.
    std::intptr_t Owner() const;
    /// The dialog's caption.
    std::u16string Caption() const;
    /// Whether the dialog has a control with this identifier.
    bool Has(int id) const;
    /// A control's text; for a combo box, the text of its box.
    std::u16string Text(int id) const;
    /// Sets a control's text; for a combo box, the text of its box.
    void SetText(int id, std::u16string_view text);
    /// The texts of the dialog's visible child windows of a window class
    /// ("Static", "Button", ...), in their order.
    std::vector<std::u16string> VisibleTexts(std::u16string_view windowClass) const;
    /// How many visible children show an icon (an icon control may be there
    /// with none in it).
    int VisibleIcons() const;
    /// The 0-based selection of a combo box, and choosing another one as a
    /// user does, with the notification the dialog waits for.
    int Selection(int id) const;
    void Select(int id, int index);
    /// Selects every item of a multiple-selection list box, as a user does
    /// with Ctrl+A; returns how many there are.
    int SelectAll(int id);
    /// Types a name into the file dialog's name box, of either template.
    void SetFileName(std::u16string_view name);
    /// Presses a button, as a click does.
    void Press(int id);

private:
    std::intptr_t handle_;
};

/// Waits on a thread of its own for a visible dialog of this process, then
/// runs `action` on it there. Start it before the call that opens the
/// dialog. Once that call has returned, the dialog has come and gone, so
/// Seen() and the destructor stop the waiting at once.
class DialogDriver {
public:
    using Action = std::function<void(Dialog&)>;
    /// How long the driver waits for the dialog to show.
    /// Past it, any other dialog of the process is closed, so that a dialog
    /// that the driver does not recognise fails the test instead of blocking it.
    static constexpr std::chrono::seconds Timeout{20};
    /// How long the dialog may stay open after the action has answered it.
    static constexpr std::chrono::seconds CloseTimeout{10};

    /// Acts on the first dialog whose caption is `caption`; any caption when empty.
    DialogDriver(std::u16string caption, Action action);
    /// Stops waiting and waits for the thread.
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    /// Stops waiting and says whether the driver found its dialog.
    bool Seen();

private:
    void Drive();

    std::u16string caption_;
    Action action_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> seen_{false};
    std::thread thread_;
};

} // namespace tesmora::testing
