// The real platform of the Windows build: the system's own dialogs.
#include "platform/win32/Win32Platform.h"

namespace tesmora::platform {

IPlatform& DefaultPlatform() {
    return Win32Platform::Default();
}

} // namespace tesmora::platform
