#include "platform/qt/PrintDialogRecord.h"

#include "platform/DialogErrors.h"
#include "platform/qt/RecordCheck.h"

#include <cstring>
#include <string_view>

namespace tesmora::platform {
namespace {

// Printer and device names go into blocks of 16-bit offsets; no name needs more.
constexpr std::size_t MaxDevNameBytes = 255;

/// `text` cut at a character boundary to at most `maxBytes`.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return text.substr(0, length);
}

void StoreName(std::string_view text, BYTE* field, std::size_t capacity) {
    const std::string_view bytes = Utf8Prefix(text, capacity - 1);
    std::memcpy(field, bytes.data(), bytes.size());
    field[bytes.size()] = 0;
}

/// The text at the start of `bytes`, up to its first NUL or its end.
std::string TextUpToNul(const char* bytes, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && bytes[length] != '\0') {
        ++length;
    }
    return {bytes, length};
}

/// Copies at most `capacity` bytes of `block` into `destination`; returns how
/// many were copied, 0 for a handle that names no block.
std::size_t ReadBlock(GlobalMemory& memory, HGLOBAL block, void* destination,
                      std::size_t capacity) {
    if (block == 0) {
        return 0;
    }
    const void* source = memory.GlobalLock(block);
    if (source == nullptr) {
        return 0;
    }
    const std::size_t length = std::min(memory.GlobalSize(block), capacity);
    RtlMoveMemory(destination, source, length);
    memory.GlobalUnlock(block);
    return length;
}

/// Writes `bytes` into `block`, which must hold at least `length` bytes.
bool WriteBlock(GlobalMemory& memory, HGLOBAL block, const void* bytes, std::size_t length) {
    void* destination = memory.GlobalLock(block);
    if (destination == nullptr || memory.GlobalSize(block) < length) {
        if (destination != nullptr) {
            memory.GlobalUnlock(block);
        }
        return false;
    }
    RtlMoveMemory(destination, bytes, length);
    memory.GlobalUnlock(block);
    return true;
}

/// The device name that a caller's names block carries, or empty.
std::string DeviceNameFromNames(GlobalMemory& memory, HGLOBAL block) {
    if (block == 0) {
        return {};
    }
    const char* bytes = static_cast<const char*>(memory.GlobalLock(block));
    if (bytes == nullptr) {
        return {};
    }
    std::string name;
    const std::size_t size = memory.GlobalSize(block);
    if (size >= sizeof(DEVNAMES)) {
        DEVNAMES names{};
        std::memcpy(&names, bytes, sizeof(names));
        if (names.wDeviceOffset >= sizeof(DEVNAMES) && names.wDeviceOffset < size) {
            name = TextUpToNul(bytes + names.wDeviceOffset, size - names.wDeviceOffset);
        }
    }
    memory.GlobalUnlock(block);
    return name;
}

} // namespace

DWORD CheckPrintRecord(const PRINTDLGA& request) {
    const DWORD flags = request.Flags;
    const bool returnDefault = (flags & PD_RETURNDEFAULT) != 0;
    // A range that is asked to start selected must be one the dialog can show.
    const bool rangeOutOfLimits =
        (flags & PD_PAGENUMS) != 0 && (flags & PD_NOPAGENUMS) == 0 &&
        (request.nMinPage > request.nMaxPage || request.nFromPage < request.nMinPage ||
         request.nFromPage > request.nMaxPage || request.nToPage < request.nMinPage ||
         request.nToPage > request.nMaxPage);
    return FirstRecordFault(
        request.lStructSize, PrintDlgStructSize,
        {
            UnnamedFor(flags, PD_ENABLEPRINTHOOK, request.lpfnPrintHook != nullptr, CDERR_NOHOOK),
            UnnamedFor(flags, PD_ENABLESETUPHOOK, request.lpfnSetupHook != nullptr, CDERR_NOHOOK),
            UnnamedFor(flags, PD_ENABLEPRINTTEMPLATEHANDLE, request.hPrintTemplate != 0,
                       CDERR_NOTEMPLATE),
            UnnamedFor(flags, PD_ENABLESETUPTEMPLATEHANDLE, request.hSetupTemplate != 0,
                       CDERR_NOTEMPLATE),
            UnnamedFor(flags, PD_ENABLEPRINTTEMPLATE, request.lpPrintTemplateName != nullptr,
                       CDERR_NOTEMPLATE),
            UnnamedFor(flags, PD_ENABLESETUPTEMPLATE, request.lpSetupTemplateName != nullptr,
                       CDERR_NOTEMPLATE),
            {returnDefault && (request.hDevMode != 0 || request.hDevNames != 0),
             PDERR_RETDEFFAILURE},
            // Defaults show no dialog, so no range needs showing.
            {!returnDefault && rangeOutOfLimits, PDERR_INITFAILURE},
        });
}

DWORD CheckPageSetupRecord(const PAGESETUPDLGA& request) {
    const DWORD flags = request.Flags;
    constexpr DWORD BothUnits = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;
    return FirstRecordFault(
        request.lStructSize, PageSetupDlgStructSize,
        {
            UnnamedFor(flags, PSD_ENABLEPAGESETUPHOOK, request.lpfnPageSetupHook != nullptr,
                       CDERR_NOHOOK),
            UnnamedFor(flags, PSD_ENABLEPAGEPAINTHOOK, request.lpfnPagePaintHook != nullptr,
                       CDERR_NOHOOK),
            UnnamedFor(flags, PSD_ENABLEPAGESETUPTEMPLATEHANDLE, request.hPageSetupTemplate != 0,
                       CDERR_NOTEMPLATE),
            UnnamedFor(flags, PSD_ENABLEPAGESETUPTEMPLATE,
                       request.lpPageSetupTemplateName != nullptr, CDERR_NOTEMPLATE),
            // Both unit flags leave the margins' unit unknown, and a guess
            // would move every margin by a factor of ten or more.
            {(flags & BothUnits) == BothUnits, CDERR_INITIALIZATION},
            {(flags & PSD_RETURNDEFAULT) != 0 && (request.hDevMode != 0 || request.hDevNames != 0),
             PDERR_RETDEFFAILURE},
        });
}

PageFields ShownPages(const PRINTDLGA& request) {
    PageFields pages{false, request.nFromPage, request.nToPage};
    pages.offered = (request.Flags & PD_NOPAGENUMS) == 0 && request.nMinPage < request.nMaxPage;
    if (pages.offered) {
        pages.from = std::clamp(request.nFromPage, request.nMinPage, request.nMaxPage);
        pages.to = std::clamp(request.nToPage, request.nMinPage, request.nMaxPage);
        pages.to = std::max(pages.from, pages.to);
    }
    return pages;
}

DevModeSeed ReadDevModeSeed(GlobalMemory& memory, HGLOBAL devMode) {
    DEVMODEA record{};
    std::size_t held = ReadBlock(memory, devMode, &record, sizeof(record));
    const auto holds = [&held](std::size_t offset, std::size_t size) {
        return offset + size <= held;
    };
    DevModeSeed seed;
    if (!holds(offsetof(DEVMODEA, dmFields), sizeof(DWORD))) {
        return seed;
    }
    // dmSize tells where the published members end and the driver's own begin.
    if (record.dmSize != 0 && record.dmSize < held) {
        held = record.dmSize;
    }
    const auto take = [&](DWORD field, std::size_t offset) {
        return (record.dmFields & field) != 0 && holds(offset, sizeof(SHORT));
    };
    if (take(DM_PAPERSIZE, offsetof(DEVMODEA, dmPaperSize))) {
        seed.paperSize = record.dmPaperSize;
    }
    if (take(DM_ORIENTATION, offsetof(DEVMODEA, dmOrientation))) {
        seed.orientation = record.dmOrientation;
    }
    if (take(DM_COPIES, offsetof(DEVMODEA, dmCopies))) {
        seed.copies = record.dmCopies;
    }
    if (take(DM_PRINTQUALITY, offsetof(DEVMODEA, dmPrintQuality))) {
        seed.printQuality = record.dmPrintQuality;
    }
    if (take(DM_COLLATE, offsetof(DEVMODEA, dmCollate))) {
        seed.collate = record.dmCollate == DMCOLLATE_TRUE;
    }
    return seed;
}

std::string DeviceNameOf(GlobalMemory& memory, HGLOBAL devMode, HGLOBAL devNames) {
    std::string name = DeviceNameFromNames(memory, devNames);
    if (name.empty() && devMode != 0) {
        DEVMODEA record{};
        const std::size_t held = ReadBlock(memory, devMode, &record, sizeof(record));
        name = TextUpToNul(reinterpret_cast<const char*>(record.dmDeviceName),
                           std::min(held, sizeof(record.dmDeviceName)));
    }
    return name;
}

DEVMODEA DevModeOf(const PrinterState& printer) {
    DEVMODEA devMode{};
    StoreName(printer.name, devMode.dmDeviceName, sizeof(devMode.dmDeviceName));
    devMode.dmSpecVersion = DM_SPECVERSION;
    devMode.dmSize = static_cast<WORD>(sizeof(DEVMODEA));
    devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE |
                       DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION |
                       DM_COLLATE | DM_FORMNAME;
    devMode.dmOrientation = printer.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // A size without a published code is described by its dimensions alone.
    devMode.dmPaperSize =
        printer.paperCode > 0 && printer.paperCode <= std::numeric_limits<SHORT>::max()
            ? static_cast<SHORT>(printer.paperCode)
            : DMPAPER_USER;
    devMode.dmPaperWidth = RoundToField<SHORT>(printer.paperWidthMillimetres * 10.0);
    devMode.dmPaperLength = RoundToField<SHORT>(printer.paperLengthMillimetres * 10.0);
    devMode.dmScale = 100;
    devMode.dmCopies = RoundToField<SHORT>(printer.copies);
    devMode.dmPrintQuality = RoundToField<SHORT>(printer.resolution);
    devMode.dmYResolution = devMode.dmPrintQuality;
    devMode.dmColor = printer.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    switch (printer.duplex) {
    case PrinterState::Duplex::Simplex:
        devMode.dmDuplex = DMDUP_SIMPLEX;
        break;
    case PrinterState::Duplex::ShortSide:
        devMode.dmDuplex = DMDUP_HORIZONTAL;
        break;
    case PrinterState::Duplex::LongSide:
        devMode.dmDuplex = DMDUP_VERTICAL;
        break;
    }
    devMode.dmCollate = printer.collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    StoreName(printer.formName, devMode.dmFormName, sizeof(devMode.dmFormName));
    return devMode;
}

std::vector<char> DevNamesOf(const PrinterState& printer) {
    constexpr std::string_view driver = "qt";
    const std::string_view device = Utf8Prefix(printer.name, MaxDevNameBytes);
    const std::string_view output = Utf8Prefix(printer.outputFile, MaxDevNameBytes);
    DEVNAMES names{};
    names.wDriverOffset = static_cast<WORD>(sizeof(DEVNAMES));
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + device.size() + 1);
    names.wDefault = printer.isDefault ? DN_DEFAULTPRN : WORD{0};

    const auto* header = reinterpret_cast<const char*>(&names);
    std::vector<char> block(header, header + sizeof(names));
    for (const std::string_view text : {driver, device, output}) {
        block.insert(block.end(), text.begin(), text.end());
        block.push_back('\0');
    }
    return block;
}

bool StoreSettings(GlobalMemory& memory, const PrinterState& printer, HGLOBAL& devModeHandle,
                   HGLOBAL& devNamesHandle) {
    const DEVMODEA devMode = DevModeOf(printer);
    const std::vector<char> devNames = DevNamesOf(printer);

    const bool reuse = devModeHandle != 0 && memory.GlobalSize(devModeHandle) >= sizeof(devMode) &&
                       memory.LockCount(devModeHandle) == 0;
    const HGLOBAL newDevMode = reuse ? devModeHandle : memory.GlobalAlloc(sizeof(devMode));
    const HGLOBAL newDevNames = newDevMode == 0 ? 0 : memory.GlobalAlloc(devNames.size());
    if (newDevNames == 0) {
        if (!reuse) {
            memory.GlobalFree(newDevMode);
        }
        return false;
    }
    WriteBlock(memory, newDevMode, &devMode, sizeof(devMode));
    WriteBlock(memory, newDevNames, devNames.data(), devNames.size());
    if (!reuse && devModeHandle != 0) {
        memory.GlobalFree(devModeHandle);
    }
    if (devNamesHandle != 0) {
        memory.GlobalFree(devNamesHandle);
    }
    devModeHandle = newDevMode;
    devNamesHandle = newDevNames;
    return true;
}

} // namespace tesmora::platform
