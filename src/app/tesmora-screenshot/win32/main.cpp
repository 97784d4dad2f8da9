// Renders Tesmora's native window after a check, frame and caption included,
// into a 24-bit BMP for the README:
//   tesmora-screenshot.exe OUTPUT.bmp FILE_TO_CHECK
// The reference is the english.lng beside the program, as in the window.
#include "ui/win32/ControlIds.h"
#include "ui/win32/frmMain.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tesmora::ui::win32::ControlId;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

/// Handles what is waiting, so that the window is drawn as it now stands.
void Settle() {
    const ULONGLONG until = GetTickCount64() + 300;
    while (GetTickCount64() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

/// The window as it shows on screen, frame included, as rows of BGR pixels.
bool WriteBitmap(HWND window, const wchar_t* path) {
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + imageBytes;
    info.bmiHeader.biSizeImage = imageBytes;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(static_cast<const char*>(bits), static_cast<std::streamsize>(imageBytes));
    DeleteObject(bitmap);
    return copied && file.good();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tesmora-screenshot OUTPUT.bmp FILE_TO_CHECK\n");
        return 2;
    }
    tesmora::frmMain window;
    window.Show();
    SetWindowTextW(window.Control(ControlId::Text2), argv[2]);
    // A check that cannot run would open a message box that nobody closes.
    for (ControlId box : {ControlId::Text1, ControlId::Text2}) {
        if (!IsFile(TextOf(window.Control(box)))) {
            std::fwprintf(stderr, L"tesmora-screenshot: no file %ls\n",
                          TextOf(window.Control(box)).c_str());
            return 1;
        }
    }
    // As after a click with the mouse, the button has the focus.
    const HWND check = window.Control(ControlId::Command1);
    SetFocus(check);
    SendMessageW(check, BM_CLICK, 0, 0);
    Settle();
    if (!WriteBitmap(window.Handle(), argv[1])) {
        std::fwprintf(stderr, L"tesmora-screenshot: cannot write %ls\n", argv[1]);
        return 1;
    }
    return 0;
}
