/*
 * Turns named 16-bit property writes into calls on a QPrinter that it does not own. PutProperty
 * picks a branch by name, checks the value first and then calls a single setter, so a refused
 * write changes nothing. Print quality passes through ResolutionForQuality on the way.
 */
#include "platform/qt/QtPrinterObject.h"

#include "platform/PrintRecords.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace tesmora::platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void Refuse(std::string_view name, SHORT value) {
    throw std::runtime_error("invalid value " + std::to_string(value) + " for printer property " +
                             std::string(name));
}

} // namespace

QtPrinterObject::QtPrinterObject(QPrinter& printer) : printer_(&printer) {}

int QtPrinterObject::ResolutionForQuality(SHORT quality) {
    // The levels name no resolution; these are the usual ones of each class
    // of printer output.
    switch (quality) {
    case DMRES_DRAFT:
        return 150;
    case DMRES_LOW:
        return 300;
    case DMRES_MEDIUM:
        return 600;
    case DMRES_HIGH:
        return 1200;
    default:
        // The named levels are negative numbers, so a positive value can only be a resolution: 600
        // returns 600. Zero and other negative values return 0, which PutProperty refuses.
        return quality > 0 ? quality : 0;
    }
}

void QtPrinterObject::PutProperty(std::string_view name, SHORT value) {
    if (SameName(name, "Copies")) {
        if (value < 1) {
            Refuse(name, value);
        }
        printer_->setCopyCount(value);
    } else if (SameName(name, "Orientation")) {
        if (value != DMORIENT_PORTRAIT && value != DMORIENT_LANDSCAPE) {
            Refuse(name, value);
        }
        const bool set = printer_->setPageOrientation(
            value == DMORIENT_PORTRAIT ? QPageLayout::Portrait : QPageLayout::Landscape);
        // Qt can turn down an orientation that passed the check above, and reports it only through
        // this result; ignoring it would make a failed write look successful.
        if (!set) {
            Refuse(name, value);
        }
    } else if (SameName(name, "PaperSize")) {
        // A user-defined size needs dimensions that a paper code does not
        // carry, and an unknown code comes back from Qt as Custom.
        const QPageSize::PageSizeId id = QPageSize::id(value);
        if (value == DMPAPER_USER || id == QPageSize::Custom) {
            Refuse(name, value);
        }
        if (!printer_->setPageSize(QPageSize(id))) {
            Refuse(name, value);
        }
    } else if (SameName(name, "PrintQuality")) {
        const int dpi = ResolutionForQuality(value);
        if (dpi == 0) {
            Refuse(name, value);
        }
        printer_->setResolution(dpi);
    } else {
        throw std::runtime_error("the printer has no property " + std::string(name));
    }
}

} // namespace tesmora::platform
