/*
 * Defines the virtual destructors of the two platform interfaces out of line.
 */
#include "platform/Platform.h"
#include "platform/IGlobalMemory.h"

namespace tesmora::platform {

IPlatform::~IPlatform() = default;
IGlobalMemory::~IGlobalMemory() = default;

} // namespace tesmora::platform
