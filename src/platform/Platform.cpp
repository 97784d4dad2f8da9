#include "platform/Platform.h"

namespace tesmora::platform {

IPlatform::~IPlatform() = default;

} // namespace tesmora::platform
