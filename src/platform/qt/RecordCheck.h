#pragma once

#include "platform/DialogErrors.h"

#include <initializer_list>

/// The record half of the one check that every dialog request passes before
/// a dialog is built (the other half, that there is an application to show
/// it in, is QtPlatform's). Each family lists its faults in the order the
/// platform reports them; exactly one code comes back.
namespace tesmora::platform {

/// One way a request record can be malformed, and the code that names it.
struct RecordFault {
    bool present;
    DWORD error;
};

/// The fault of a flag that asks for a hook, template or instance that the
/// record does not name.
constexpr RecordFault UnnamedFor(DWORD flags, DWORD flag, bool named, DWORD error) {
    return {(flags & flag) != 0 && !named, error};
}

/// The code of the record's first fault, its size checked before all others;
/// 0 for a sound record.
constexpr DWORD FirstRecordFault(DWORD size, DWORD expectedSize,
                                 std::initializer_list<RecordFault> faults) {
    if (size != expectedSize) {
        return CDERR_STRUCTSIZE;
    }
    for (const RecordFault& fault : faults) {
        if (fault.present) {
            return fault.error;
        }
    }
    return 0;
}

} // namespace tesmora::platform
