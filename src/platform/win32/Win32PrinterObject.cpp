#include "platform/win32/Win32PrinterObject.h"

#include "platform/win32/DefaultPrinter.h"

#include <windows.h>

#include <stdexcept>
#include <string_view>
#include <winspool.h>

namespace tesmora::platform {
namespace {

// An open printer, closed when it goes.
class OpenPrinter {
public:
    explicit OpenPrinter(const std::string& name) {
        if (::OpenPrinterA(const_cast<char*>(name.c_str()), &handle, nullptr) == FALSE) {
            throw std::runtime_error("cannot open the printer " + name);
        }
    }
    ~OpenPrinter() { ::ClosePrinter(handle); }
    OpenPrinter(const OpenPrinter&) = delete;
    OpenPrinter& operator=(const OpenPrinter&) = delete;
    ::HANDLE handle = nullptr;
};

::DEVMODEA& Record(std::vector<std::byte>& bytes) {
    return *reinterpret_cast<::DEVMODEA*>(bytes.data());
}

const ::DEVMODEA& Record(const std::vector<std::byte>& bytes) {
    return *reinterpret_cast<const ::DEVMODEA*>(bytes.data());
}

// The member a property name stands for, and the bit that marks it as set.
// The members sit in a nameless union of the system's record, where a
// pointer to member cannot reach them, so a small function stands in.
struct Field {
    std::string_view name;
    ::DWORD flag;
    short& (*member)(::DEVMODEA&);
};

constexpr Field Fields[] = {
    {"Copies", DM_COPIES,
     [](::DEVMODEA& d) -> short& {
         return d.dmCopies;
     }},
    {"Orientation", DM_ORIENTATION,
     [](::DEVMODEA& d) -> short& {
         return d.dmOrientation;
     }},
    {"PaperSize", DM_PAPERSIZE,
     [](::DEVMODEA& d) -> short& {
         return d.dmPaperSize;
     }},
    {"PrintQuality", DM_PRINTQUALITY,
     [](::DEVMODEA& d) -> short& {
         return d.dmPrintQuality;
     }},
};

const Field& FieldOf(std::string_view name) {
    for (const Field& field : Fields) {
        if (field.name == name) {
            return field;
        }
    }
    throw std::runtime_error("the printer object has no property " + std::string(name));
}

} // namespace

Win32PrinterObject::Win32PrinterObject(std::string printer)
    : printer_(printer.empty() ? win32::DefaultPrinterName() : std::move(printer)) {
    if (printer_.empty()) {
        throw std::runtime_error("there is no default printer");
    }
    OpenPrinter open(printer_);
    char* device = printer_.data();
    const LONG size = ::DocumentPropertiesA(nullptr, open.handle, device, nullptr, nullptr, 0);
    if (size < static_cast<LONG>(sizeof(::DEVMODEA))) {
        throw std::runtime_error("the printer " + printer_ + " gives no settings");
    }
    devMode_.resize(static_cast<std::size_t>(size));
    if (::DocumentPropertiesA(nullptr, open.handle, device, &Record(devMode_), nullptr,
                              DM_OUT_BUFFER) != IDOK) {
        throw std::runtime_error("the printer " + printer_ + " gives no settings");
    }
}

SHORT Win32PrinterObject::GetProperty(std::string_view name) const {
    const Field& field = FieldOf(name);
    auto& record = const_cast<::DEVMODEA&>(Record(devMode_));
    return field.member(record);
}

void Win32PrinterObject::PutProperty(std::string_view name, SHORT value) {
    const Field& field = FieldOf(name);
    std::vector<std::byte> asked = devMode_;
    field.member(Record(asked)) = value;
    Record(asked).dmFields |= field.flag;

    // The driver merges the change into its settings and answers what it
    // made of it; a value it cannot take comes back changed or not at all.
    OpenPrinter open(printer_);
    std::vector<std::byte> merged(devMode_.size());
    if (::DocumentPropertiesA(nullptr, open.handle, printer_.data(), &Record(merged),
                              &Record(asked), DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK ||
        field.member(Record(merged)) != value) {
        throw std::runtime_error("the printer " + printer_ + " refuses " + std::string(name) +
                                 " = " + std::to_string(value));
    }
    devMode_ = std::move(merged);
}

} // namespace tesmora::platform
