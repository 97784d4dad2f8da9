#pragma once

// Our records and constants, taken before the Windows headers are included:
// those define many of the same names as macros, after which our constants
// can no longer be named. A test includes this header first.
#include "platform/ColorFontRecords.h"
#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "platform/FontObject.h"
#include "platform/PlatformConstants.h"
#include "platform/PrintRecords.h"

namespace tesmora::testing {

/// Our value of every published constant, in the generated list's order.
inline constexpr long long OurConstants[] = {
#define TESMORA_OUR_VALUE(index, name) static_cast<long long>(::tesmora::platform::name),
    TESMORA_PLATFORM_CONSTANTS(TESMORA_OUR_VALUE)
#undef TESMORA_OUR_VALUE
};

} // namespace tesmora::testing
