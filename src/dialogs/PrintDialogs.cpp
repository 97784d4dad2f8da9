// The print and page-setup dialogs of cCommonDialog.
#include "dialogs/FlagWord.h"
#include "dialogs/cCommonDialog.h"
#include "platform/GlobalMemory.h"
#include "platform/PrintRecords.h"
#include "util/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tesmora {

using namespace platform;

namespace {

// A caller may never switch on a hook or a template: there is nothing here to
// run them.
constexpr DWORD PrintHookAndTemplateFlags =
    PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE;
constexpr DWORD PageSetupHookAndTemplateFlags =
    PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGEPAINTHOOK;

// The page limits the print dialog offers: 65535 is the 16-bit pattern of -1,
// the default last page.
constexpr WORD FirstPage = 1;
constexpr WORD LastPage = 0xFFFF;

constexpr std::int32_t ThousandthsPerInch = 1000;
constexpr std::int32_t HundredthsPerMillimetre = 100;

/// The 16-bit pattern of a page number; throws when it needs more than 16 bits.
WORD ToPageField(std::int32_t page) {
    if (page < std::numeric_limits<SHORT>::min() || page > std::numeric_limits<SHORT>::max()) {
        throw std::overflow_error("page number does not fit 16 bits");
    }
    return static_cast<WORD>(static_cast<SHORT>(page));
}

std::int32_t FromPageField(WORD field) {
    return static_cast<SHORT>(field);
}

/// A margin in the dialog's finer unit; throws when it needs more than 32 bits.
LONG ScaleMargin(std::int32_t margin, std::int32_t scale) {
    const std::int64_t product = std::int64_t{margin} * scale;
    if (product < std::numeric_limits<LONG>::min() || product > std::numeric_limits<LONG>::max()) {
        throw std::overflow_error("margin does not fit 32 bits");
    }
    return static_cast<LONG>(product);
}

/// A margin back in the caller's unit.
std::int32_t UnscaleMargin(LONG margin, std::int32_t scale) {
    // |margin| / scale stays far inside 32 bits, since the scale is 100 or more.
    return static_cast<std::int32_t>(
        RoundHalfEven(static_cast<double>(margin) / static_cast<double>(scale)));
}

/// Where each of the caller's margins travels in the request.
struct MarginField {
    std::int32_t PageSetupDlgArgs::*arg;
    RECT PAGESETUPDLGA::*rect;
    LONG RECT::*side;
};

// In the order the margins are filled and handed back: top, left, bottom,
// right, first the margins and then the smallest margins.
constexpr MarginField MarginFields[] = {
    {&PageSetupDlgArgs::TopMargin, &PAGESETUPDLGA::rtMargin, &RECT::top},
    {&PageSetupDlgArgs::LeftMargin, &PAGESETUPDLGA::rtMargin, &RECT::left},
    {&PageSetupDlgArgs::BottomMargin, &PAGESETUPDLGA::rtMargin, &RECT::bottom},
    {&PageSetupDlgArgs::RightMargin, &PAGESETUPDLGA::rtMargin, &RECT::right},
    {&PageSetupDlgArgs::MinTopMargin, &PAGESETUPDLGA::rtMinMargin, &RECT::top},
    {&PageSetupDlgArgs::MinLeftMargin, &PAGESETUPDLGA::rtMinMargin, &RECT::left},
    {&PageSetupDlgArgs::MinBottomMargin, &PAGESETUPDLGA::rtMinMargin, &RECT::bottom},
    {&PageSetupDlgArgs::MinRightMargin, &PAGESETUPDLGA::rtMinMargin, &RECT::right},
};

/// Releases the blocks a confirmed dialog returned. They answer this call
/// alone and no caller ever sees their handles, so keeping them would only
/// let every dialog leave two blocks behind.
void ReleaseSettingsBlocks(IGlobalMemory& memory, HGLOBAL devMode, HGLOBAL devNames) {
    memory.GlobalFree(devMode);
    memory.GlobalFree(devNames);
}

} // namespace

bool cCommonDialog::VBPrintDlg(PrintDlgArgs& args) {
    ClearStatus();

    PRINTDLGA request{};
    request.lStructSize = PrintDlgStructSize;
    request.hwndOwner = args.Owner;
    request.Flags = detail::FlagWord(PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE,
                                     {
                                         {args.PrintRange == 1, PD_PAGENUMS},
                                         {args.PrintRange == 2, PD_SELECTION},
                                         {args.DisablePageNumbers, PD_NOPAGENUMS},
                                         {args.DisableSelection, PD_NOSELECTION},
                                         {args.PrintToFile, PD_PRINTTOFILE},
                                         {args.Collate, PD_COLLATE},
                                         {args.PreventWarning, PD_NOWARNING},
                                         {args.DisablePrintToFile, PD_DISABLEPRINTTOFILE},
                                         {!args.ShowPrintToFile, PD_HIDEPRINTTOFILE},
                                     },
                                     args.Flags, PrintHookAndTemplateFlags);
    request.nFromPage = ToPageField(args.FromPage);
    request.nToPage = ToPageField(args.ToPage);
    request.nMinPage = FirstPage;
    request.nMaxPage = LastPage;

    // The result is a 16-bit value on the platform this interface comes from.
    if (!TakeResult(static_cast<SHORT>(platform_.PrintDlgA(request)))) {
        return false;
    }

    args.hdc = request.hDC;
    if ((request.Flags & PD_PAGENUMS) != 0) {
        args.PrintRange = 1;
    } else if ((request.Flags & PD_SELECTION) != 0) {
        args.PrintRange = 2;
    } else {
        args.PrintRange = 0;
    }
    args.FromPage = FromPageField(request.nFromPage);
    args.ToPage = FromPageField(request.nToPage);
    args.PrintToFile = (request.Flags & PD_PRINTTOFILE) != 0;

    PrinterSettings settings;
    if (ReadPrinterSettings(request.hDevMode, settings)) {
        args.Copies = settings.Copies;
        args.Collate = settings.Collate == DMCOLLATE_TRUE;
        UpdatePrinterObject(args.Printer, settings);
    } else {
        // No settings block: the request's own copy fields are all the dialog
        // said, and a printer object is better left alone than half set.
        args.Copies = static_cast<std::int16_t>(
            std::clamp<int>(request.nCopies, 1, std::numeric_limits<std::int16_t>::max()));
        args.Collate = (request.Flags & PD_COLLATE) != 0;
    }
    ReleaseSettingsBlocks(platform_.Memory(), request.hDevMode, request.hDevNames);
    return true;
}

bool cCommonDialog::VBPageSetupDlg(PageSetupDlgArgs& args) {
    ClearStatus();

    const bool inches = args.Units == 0;
    const std::int32_t scale = inches ? ThousandthsPerInch : HundredthsPerMillimetre;
    const DWORD unitFlag = inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;

    PAGESETUPDLGA request{};
    request.lStructSize = PageSetupDlgStructSize;
    request.hwndOwner = args.Owner;
    for (const MarginField& margin : MarginFields) {
        request.*margin.rect.*margin.side = ScaleMargin(args.*margin.arg, scale);
    }
    request.Flags = detail::FlagWord(PSD_MARGINS | PSD_MINMARGINS | unitFlag,
                                     {
                                         {args.DisableMargins, PSD_DISABLEMARGINS},
                                         {args.DisablePrinter, PSD_DISABLEPRINTER},
                                         {args.DisableOrientation, PSD_DISABLEORIENTATION},
                                         {args.DisablePaper, PSD_DISABLEPAPER},
                                     },
                                     args.Flags, PageSetupHookAndTemplateFlags);

    // Like the class's other dialogs, the raw result is kept, so that
    // APIReturn never reads 0 after a confirmed dialog. This dialog reports
    // every failure as 0, so anything else confirms.
    if (!TakeResult(static_cast<SHORT>(platform_.PageSetupDlgA(request)),
                    Confirmation::AnyButZero)) {
        return false;
    }

    for (const MarginField& margin : MarginFields) {
        args.*margin.arg = UnscaleMargin(request.*margin.rect.*margin.side, scale);
    }

    PrinterSettings settings;
    if (ReadPrinterSettings(request.hDevMode, settings)) {
        args.PaperSize = settings.PaperSize;
        args.Orientation = settings.Orientation;
        args.PrintQuality = settings.PrintQuality;
        UpdatePrinterObject(args.Printer, settings);
    }
    ReleaseSettingsBlocks(platform_.Memory(), request.hDevMode, request.hDevNames);
    return true;
}

bool cCommonDialog::ReadPrinterSettings(HGLOBAL devMode, PrinterSettings& settings) {
    if (devMode == 0) {
        return false;
    }
    IGlobalMemory& memory = platform_.Memory();
    const void* bytes = memory.GlobalLock(devMode);
    if (bytes == nullptr) {
        return false;
    }
    // A block shorter than the members read leaves the rest of the copy zero.
    DEVMODEA copy{};
    RtlMoveMemory(&copy, bytes, std::min(DevModeReadSize, memory.GlobalSize(devMode)));
    memory.GlobalUnlock(devMode);

    settings.Copies = copy.dmCopies;
    settings.Collate = copy.dmCollate;
    settings.Orientation = copy.dmOrientation;
    settings.PaperSize = copy.dmPaperSize;
    settings.PrintQuality = copy.dmPrintQuality;
    return true;
}

void cCommonDialog::UpdatePrinterObject(IPrinterObject* printer, const PrinterSettings& settings) {
    if (printer == nullptr) {
        return;
    }
    const struct {
        const char* name;
        SHORT value;
    } writes[] = {
        {"Copies", settings.Copies},
        {"Orientation", settings.Orientation},
        {"PaperSize", settings.PaperSize},
        {"PrintQuality", settings.PrintQuality},
    };
    for (const auto& write : writes) {
        try {
            printer->PutProperty(write.name, write.value);
        } catch (...) {
            // Whatever the printer object objects to, the dialog's answer
            // stands and the remaining settings still go over.
        }
    }
}

} // namespace tesmora
