// The real platform of the Linux build: Qt's dialogs.
#include "platform/qt/QtPlatform.h"

namespace tesmora::platform {

IPlatform& DefaultPlatform() {
    return QtPlatform::Default();
}

} // namespace tesmora::platform
