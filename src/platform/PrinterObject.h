#pragma once

#include "platform/WinTypes.h"

#include <string_view>

namespace tesmora::platform {

/// A printer whose settings are written by property name ("Copies",
/// "Orientation", "PaperSize", "PrintQuality").
class IPrinterObject {
public:
    virtual ~IPrinterObject() = default;
    /// Throws std::runtime_error when the object has no such property or
    /// refuses the value.
    virtual void PutProperty(std::string_view name, SHORT value) = 0;
};

} // namespace tesmora::platform
