/*
 * Plays the user on a modal dialog of this process from a second thread, through window messages.
 * That thread looks through the top-level windows every 5 ms; on a match it checks that the dialog
 * takes messages, runs the test's action on it and then waits for it to go away. The caption and
 * the action are set before the thread starts, and from then on two atomic flags carry the stop
 * request and the result between the threads. A failure found here is recorded from the driver's
 * thread and followed by an attempt to cancel the dialog, so that the blocked modal call can
 * return.
 */
#include "support/win32/DialogDriver.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <thread>

namespace tesmora::testing {

namespace {

HWND AsHwnd(std::intptr_t handle) {
    return reinterpret_cast<HWND>(handle);
}

std::u16string TextOf(HWND window) {
    // WM_GETTEXT rather than GetWindowTextW, which does not ask windows of
    // another thread for their text.
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    // The extra unit takes the NUL that WM_GETTEXT writes but leaves out of its result. For "Open"
    // the buffer has 5 units and the resize cuts it to 4.
    std::wstring text(length + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                              reinterpret_cast<LPARAM>(text.data()))));
    return std::u16string(text.begin(), text.end());
}

/// A text for a failure message, with "?" for each unit beyond ASCII.
std::string Ascii(std::u16string_view text) {
    std::string ascii;
    for (const char16_t unit : text) {
        // One "?" stands for one UTF-16 unit, so a surrogate pair gives two.
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return ascii;
}

std::u16string ClassOf(HWND window) {
    wchar_t name[64] = {};
    // On failure the length is 0, so a window that is gone gets an empty class name and matches no
    // class.
    const int length = GetClassNameW(window, name, 64);
    return std::u16string(name, name + length);
}

/// The control to type into: the edit box inside a combo box.
HWND TextTarget(HWND control) {
    if (ClassOf(control) == u"ComboBox" || ClassOf(control) == u"ComboBoxEx32") {
        if (const HWND edit = FindWindowExW(control, nullptr, L"Edit", nullptr)) {
            return edit;
        }
    }
    // A combo box without an Edit child is addressed itself.
    return control;
}

// Travels through EnumWindows as its LPARAM. The caption is a view, so its text must outlive the
// enumeration; `found` stays null when nothing matches.
struct Search {
    std::u16string_view caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process is compared before any text is asked for, so no message goes to another
    // program's window, which might not answer. "#32770" is the window class of the system's
    // dialogs.
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
        ClassOf(window) != u"#32770") {
        return TRUE;
    }
    if (!search.caption.empty() && TextOf(window) != search.caption) {
        return TRUE;
    }
    // FALSE ends the enumeration, so the first match is the one kept.
    search.found = window;
    return FALSE;
}

/// A dialog that the action left open would block the test for ever: it
/// fails the test and is cancelled.
void CloseIfLeftOpen(HWND dialog,
                     std::chrono::steady_clock::duration wait = DialogDriver::CloseTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (IsWindow(dialog) && IsWindowVisible(dialog)) {
        // With a wait of zero the first pass is already at the deadline, so an open dialog is
        // cancelled without a sleep.
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "the dialog was still open after the driver's answer";
            // Posted rather than sent, because a send would block this thread on a dialog that
            // takes no messages.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

/// Whether the dialog's thread takes messages, so that it has left its
/// set-up for a message loop: a dialog is visible before its modal loop runs.
bool Answers(HWND dialog) {
    DWORD_PTR ignored = 0;
    const auto bound =
        std::chrono::duration_cast<std::chrono::milliseconds>(DialogDriver::CloseTimeout);
    // A plain SendMessageW would wait without limit on a stuck thread; this one gives up after
    // 10,000 ms, and a result of 0 means no answer.
    return SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               static_cast<UINT>(bound.count()), &ignored) != 0;
}

} // namespace

std::intptr_t Dialog::Owner() const {
    return reinterpret_cast<std::intptr_t>(GetWindow(AsHwnd(handle_), GW_OWNER));
}

std::u16string Dialog::Caption() const {
    return TextOf(AsHwnd(handle_));
}

bool Dialog::Has(int id) const {
    return GetDlgItem(AsHwnd(handle_), id) != nullptr;
}

std::u16string Dialog::Text(int id) const {
    return TextOf(TextTarget(GetDlgItem(AsHwnd(handle_), id)));
}

void Dialog::SetText(int id, std::u16string_view text) {
    // WM_SETTEXT reads up to a NUL, which a view need not have, so the text is copied into a
    // string first.
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(TextTarget(GetDlgItem(AsHwnd(handle_), id)), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(wide.c_str()));
}

std::vector<std::u16string> Dialog::VisibleTexts(std::u16string_view windowClass) const {
    std::vector<std::u16string> texts;
    for (HWND child = GetWindow(AsHwnd(handle_), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && ClassOf(child) == windowClass) {
            texts.push_back(TextOf(child));
        }
    }
    return texts;
}

int Dialog::VisibleIcons() const {
    int icons = 0;
    for (HWND child = GetWindow(AsHwnd(handle_), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The static types are numbers under a mask, not single bits: SS_ICON is 3 and SS_CENTER
        // is 1, so testing without SS_TYPEMASK would mix them up.
        if (IsWindowVisible(child) && ClassOf(child) == u"Static" &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            ++icons;
        }
    }
    return icons;
}

int Dialog::Selection(int id) const {
    return static_cast<int>(SendDlgItemMessageW(AsHwnd(handle_), id, CB_GETCURSEL, 0, 0));
}

void Dialog::Select(int id, int index) {
    const HWND dialog = AsHwnd(handle_);
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify; a user's choice does, with both of these.
    for (const WORD code : {WORD{CBN_SELENDOK}, WORD{CBN_SELCHANGE}}) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
}

int Dialog::SelectAll(int id) {
    const HWND dialog = AsHwnd(handle_);
    const auto count = SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0);
    // An index of -1 addresses every item. The message does not notify the dialog, so the
    // notification is sent by hand afterwards.
    SendDlgItemMessageW(dialog, id, LB_SETSEL, TRUE, -1);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    return static_cast<int>(count);
}

void Dialog::SetFileName(std::u16string_view name) {
    SetText(Has(DialogControl::FileNameBox) ? DialogControl::FileNameBox
                                            : DialogControl::FileNameEdit,
            name);
}

void Dialog::Press(int id) {
    const HWND dialog = AsHwnd(handle_);
    // Posted, as a click's notification is: the dialog acts on it in its
    // own loop, after everything sent to it before.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// `thread_` is the last member declared, so the caption, the action and both flags exist before
// Drive() starts to read them.
DialogDriver::DialogDriver(std::u16string caption, Action action)
    : caption_(std::move(caption)), action_(std::move(action)), thread_([this] { Drive(); }) {}

DialogDriver::~DialogDriver() {
    Seen();
}

bool DialogDriver::Seen() {
    // The flag must be set before the join, which could otherwise last the full 20 s. An action
    // already running is not cut short: the join waits for it, and `seen_` is final afterwards.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    return seen_;
}

void DialogDriver::Drive() {
    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        Search search{caption_};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            // Set before the dialog is tried, so Seen() is true even for a dialog that never
            // answers.
            seen_ = true;
            if (!Answers(search.found)) {
                ADD_FAILURE() << "the dialog \"" << Ascii(TextOf(search.found))
                              << "\" did not answer a message within "
                              << DialogDriver::CloseTimeout.count() << " s";
                CloseIfLeftOpen(search.found, std::chrono::seconds{0});
                return;
            }
            Dialog dialog(reinterpret_cast<std::intptr_t>(search.found));
            action_(dialog);
            CloseIfLeftOpen(search.found);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Being stopped early is no failure here; the test learns of it from Seen().
    if (stop_) {
        return;
    }
    // An empty caption matches any visible dialog of the process.
    Search other{u""};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&other));
    if (other.found != nullptr) {
        ADD_FAILURE() << "another dialog is open: \"" << Ascii(TextOf(other.found)) << "\"";
        CloseIfLeftOpen(other.found, std::chrono::seconds{0});
    }
}

} // namespace tesmora::testing
