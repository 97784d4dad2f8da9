#pragma once

#include "platform/GlobalMemory.h"
#include "platform/PrintRecords.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

/// The reading and writing of print and page-setup records and of the
/// settings and names blocks they carry, apart from the dialogs that show
/// them. Every read stays inside the block's own size and every write inside
/// the block it goes to, whatever the record holds. Texts are UTF-8.
namespace tesmora::platform {

/// `value` rounded to the nearest whole number and held within what `Field`
/// can carry: a record's fields take the nearest value they have.
template <typename Field> Field RoundToField(double value) {
    constexpr double Low = std::numeric_limits<Field>::min();
    constexpr double High = std::numeric_limits<Field>::max();
    return static_cast<Field>(std::clamp(std::round(value), Low, High));
}

/// 0, or the code of the first reason that the print dialog cannot serve
/// `request` (its size, a missing hook or template, defaults asked with
/// blocks, a selected page range that the dialog cannot show).
DWORD CheckPrintRecord(const PRINTDLGA& request);

/// 0, or the code of the first reason that the page-setup dialog cannot serve
/// `request` (its size, a missing hook or template, both units, defaults
/// asked with blocks).
DWORD CheckPageSetupRecord(const PAGESETUPDLGA& request);

/// The page fields as the print dialog shows them.
struct PageFields {
    /// Whether the dialog offers a page range at all.
    bool offered = false;
    WORD from = 0;
    WORD to = 0;
};

/// The request's pages within its limits, never a range that ends before it
/// starts; not offered where the request turns page numbers off or its
/// limits hold one page or none.
PageFields ShownPages(const PRINTDLGA& request);

/// The settings of a caller's settings block that a dialog starts from: only
/// the members that the block holds and that its dmFields mark.
struct DevModeSeed {
    std::optional<SHORT> paperSize;
    std::optional<SHORT> orientation;
    std::optional<SHORT> copies;
    std::optional<SHORT> printQuality;
    std::optional<bool> collate;
};

/// The seed in `devMode`; empty for a handle that names no block.
DevModeSeed ReadDevModeSeed(GlobalMemory& memory, HGLOBAL devMode);

/// The printer that a caller's blocks name: the device name of the names
/// block, or else that of the settings block; empty when neither names one.
std::string DeviceNameOf(GlobalMemory& memory, HGLOBAL devMode, HGLOBAL devNames);

/// What a dialog hands back about its printer, read from the toolkit's one.
struct PrinterState {
    enum class Duplex { Simplex, ShortSide, LongSide };

    std::string name;
    std::string outputFile;
    bool isDefault = false;
    bool landscape = false;
    /// The published paper code; 0 or less for a size that has none.
    int paperCode = 0;
    double paperWidthMillimetres = 0;
    double paperLengthMillimetres = 0;
    std::string formName;
    int copies = 1;
    int resolution = 0;
    bool color = false;
    Duplex duplex = Duplex::Simplex;
    bool collate = false;
};

/// The settings record of `printer`.
DEVMODEA DevModeOf(const PrinterState& printer);

/// The names block of `printer`: offsets, then the driver, device and output
/// names, each ending in a NUL.
std::vector<char> DevNamesOf(const PrinterState& printer);

/// Hands the settings and names of `printer` back in a request's two block
/// handles. The caller's settings block is written over when it is large
/// enough and unlocked; every other block the request named is replaced and
/// released. False, with both handles unchanged, when memory runs out.
bool StoreSettings(GlobalMemory& memory, const PrinterState& printer, HGLOBAL& devMode,
                   HGLOBAL& devNames);

} // namespace tesmora::platform
