#pragma once

#include <windows.h>

#include <memory>
#include <shellapi.h>
#include <type_traits>

namespace tesmora::ui::win32 {

// Owners for the handles the window must give back. Each releases its handle
// once, when it goes out of scope or takes another one.

struct FontRelease {
    void operator()(HFONT font) const { DeleteObject(font); }
};
/// A font made with CreateFontIndirectW.
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontRelease>;

struct IconRelease {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
/// An icon loaded at a given size, without LR_SHARED.
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;

struct DropRelease {
    void operator()(HDROP drop) const { DragFinish(drop); }
};
/// The files of one drop, handed over by WM_DROPFILES.
using UniqueDrop = std::unique_ptr<std::remove_pointer_t<HDROP>, DropRelease>;

/// The clipboard, open for reading while this object lives.
class ClipboardReader {
public:
    /// Opens the clipboard for `owner`; Opened() says whether that worked.
    explicit ClipboardReader(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    /// Closes the clipboard if it was opened.
    ~ClipboardReader() {
        if (open_) {
            CloseClipboard();
        }
    }
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    /// Whether the clipboard could be opened.
    bool Opened() const { return open_; }

private:
    bool open_;
};

/// A movable memory block, locked while this object lives.
template <typename T> class GlobalLockGuard {
public:
    /// Locks `block`; Get() is null when it cannot be locked.
    explicit GlobalLockGuard(HGLOBAL block)
        : block_(block), data_(block != nullptr ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    /// Unlocks the block if it was locked.
    ~GlobalLockGuard() {
        if (data_ != nullptr) {
            GlobalUnlock(block_);
        }
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    /// The block's contents, or null.
    T* Get() const { return data_; }
    /// The block's size in bytes.
    SIZE_T Size() const { return GlobalSize(block_); }

private:
    HGLOBAL block_;
    T* data_;
};

} // namespace tesmora::ui::win32
