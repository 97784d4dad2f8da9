#pragma once

#include "platform/PrinterObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tesmora::platform {

/// The settings of one of the system's printers, written by property name
/// ("Copies", "Orientation", "PaperSize", "PrintQuality"). Each write goes
/// through the printer's driver, which may refuse the value.
class Win32PrinterObject final : public IPrinterObject {
public:
    /// The settings of the printer named `printer`, or of the default printer
    /// when it is empty. Throws std::runtime_error when there is no such
    /// printer or it gives no settings.
    explicit Win32PrinterObject(std::string printer = {});

    /// The printer's name.
    const std::string& Name() const { return printer_; }
    /// The current value of a property; throws std::runtime_error for a name
    /// the object does not have.
    SHORT GetProperty(std::string_view name) const;
    /// Throws std::runtime_error for a name the object does not have and for
    /// a value the driver does not take; the settings then stay as they were.
    void PutProperty(std::string_view name, SHORT value) override;

private:
    std::string printer_;
    /// The printer's settings record with the driver's own bytes after it.
    std::vector<std::byte> devMode_;
};

} // namespace tesmora::platform
