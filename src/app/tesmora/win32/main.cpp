#include <windows.h>

// A placeholder until the native window arrives: it says so and ends.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ::MessageBoxW(nullptr,
                  L"This build of Tesmora has no window yet. "
                  L"Use tesmora-check.exe to check a language file from the command line.",
                  L"Tesmora", MB_OK | MB_ICONINFORMATION);
    return 0;
}
