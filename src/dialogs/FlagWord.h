#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <initializer_list>

namespace tesmora::detail {

/// A flag that one of the caller's boolean arguments adds when it is true.
struct FlagIf {
    bool on;
    platform::DWORD flag;
};

/// A dialog's flag word: `base`, the flag of every true argument and every
/// bit of the caller's own word, with `hookAndTemplate` cleared last, so
/// that a caller can never switch on code of its own. A false argument adds
/// nothing and removes nothing.
constexpr platform::DWORD FlagWord(platform::DWORD base, std::initializer_list<FlagIf> arguments,
                                   std::int32_t callerFlags, platform::DWORD hookAndTemplate) {
    platform::DWORD word = base | static_cast<platform::DWORD>(callerFlags);
    for (const FlagIf& argument : arguments) {
        if (argument.on) {
            word |= argument.flag;
        }
    }
    return word & ~hookAndTemplate;
}

} // namespace tesmora::detail
