/*
 * Hands the program instance to the window, whose Run supplies the exit code.
 */
#include "ui/win32/frmMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    tesmora::frmMain window(instance);
    return window.Run();
}
