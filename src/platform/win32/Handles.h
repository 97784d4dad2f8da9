#pragma once

#include <cstdint>

/// The records carry the system's handles as 32-bit values, which is what
/// they are on 32-bit Windows.
namespace tesmora::platform::win32 {

/// The system handle behind the record's value `value`.
template <typename Handle> Handle ToHandle(std::int32_t value) {
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(value));
}

/// The record's value for the system handle `handle`.
template <typename Handle> std::int32_t FromHandle(Handle handle) {
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle));
}

} // namespace tesmora::platform::win32
