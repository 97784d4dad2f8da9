#pragma once

#include "platform/PrinterObject.h"

class QPrinter;

namespace tesmora::platform {

/// The printer object on a QPrinter. It takes "Copies" (1 or more),
/// "Orientation" (the portrait and landscape codes of a settings record),
/// "PaperSize" (a published paper code that Qt knows) and "PrintQuality"
/// (a resolution in dots per inch, or one of the four quality levels). Names
/// match without regard to ASCII case, as names written at run time do.
class QtPrinterObject final : public IPrinterObject {
public:
    /// Writes go to `printer`, which must outlive this object.
    explicit QtPrinterObject(QPrinter& printer);

    /// Sets the property `name`; throws std::runtime_error for a name it does
    /// not have or a value it refuses, and then leaves the printer unchanged.
    void PutProperty(std::string_view name, SHORT value) override;

    /// The printer that receives the writes.
    QPrinter& Printer() const { return *printer_; }

    /// The resolution in dots per inch that a quality level stands for; 0 for
    /// a value that is neither a level nor a resolution.
    static int ResolutionForQuality(SHORT quality);

private:
    QPrinter* printer_;
};

} // namespace tesmora::platform
