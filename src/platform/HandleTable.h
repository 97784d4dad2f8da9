#pragma once

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace tesmora::platform {

/// Issues 32-bit handles for objects of one kind. A handle is never 0 or -1,
/// which callers use for "none", and is not reused while the table lives.
template <typename T>
class HandleTable {
public:
    /// Stores `value` and returns its new handle.
    std::int32_t Add(T value) {
        if (next_ > MaxHandle) {
            throw std::overflow_error("handle table exhausted");
        }
        const std::int32_t handle = next_;
        next_ += HandleStep;
        entries_.emplace(handle, std::move(value));
        return handle;
    }

    /// The object behind `handle`, or nullptr when the handle was never issued
    /// or has been removed.
    T* Find(std::int32_t handle) {
        auto it = entries_.find(handle);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const T* Find(std::int32_t handle) const {
        auto it = entries_.find(handle);
        return it == entries_.end() ? nullptr : &it->second;
    }

    /// Drops `handle`; false when it was not in the table.
    bool Remove(std::int32_t handle) { return entries_.erase(handle) != 0; }

    std::size_t Size() const { return entries_.size(); }

private:
    // Small multiples of four, like the platform's own handles, so that a
    // handle is easy to tell from a count or a flag word in a test failure.
    static constexpr std::int32_t FirstHandle = 0x1000;
    static constexpr std::int32_t HandleStep = 4;
    static constexpr std::int32_t MaxHandle = 0x7FFFFFF0;

    std::int32_t next_ = FirstHandle;
    std::unordered_map<std::int32_t, T> entries_;
};

} // namespace tesmora::platform
