#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <variant>

namespace tesmora::platform {

/// Dispatch ids of the standard font object's properties.
using DISPID = std::int32_t;
inline constexpr DISPID DISPID_FONT_NAME = 0;
inline constexpr DISPID DISPID_FONT_SIZE = 2;
inline constexpr DISPID DISPID_FONT_BOLD = 3;
inline constexpr DISPID DISPID_FONT_ITALIC = 4;
inline constexpr DISPID DISPID_FONT_UNDER = 5;
inline constexpr DISPID DISPID_FONT_STRIKE = 6;
inline constexpr DISPID DISPID_FONT_WEIGHT = 7;
inline constexpr DISPID DISPID_FONT_CHARSET = 8;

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
