#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <variant>

namespace tesmora::platform {

/// The dispatch id of a property.
using DISPID = std::int32_t;

/// A currency value: a 64-bit count of ten-thousandths.
struct CY {
    std::int64_t int64 = 0;
    friend bool operator==(const CY&, const CY&) = default;
};

/// The values a property read or write carries.
using Variant = std::variant<bool, BYTE, SHORT, LONG, double, CY, std::u16string>;

/// A font object whose properties are read and written by dispatch id. Both
/// calls throw std::runtime_error for a property the object cannot serve.
class IFontDisp {
public:
    virtual ~IFontDisp() = default;
    virtual Variant GetProperty(DISPID id) = 0;
    virtual void PutProperty(DISPID id, const Variant& value) = 0;
};

} // namespace tesmora::platform
