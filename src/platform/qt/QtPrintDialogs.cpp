// The print and page-setup dialogs on QPrintDialog and QPageSetupDialog.
#include "platform/DialogErrors.h"
#include "platform/PrintRecords.h"
#include "platform/qt/PageMargins.h"
#include "platform/qt/PrintDialogRecord.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrintWidgets.h"
#include "platform/qt/QtPrinterObject.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tesmora::platform {

namespace {

// PageSetupDlgA clears both bits together before it adds the bit of the unit in use, so the unit
// bit a request came in with cannot stay beside it.
constexpr DWORD PageSetupUnitFlags = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;

bool HaveRealPrinters() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

/// A printer for a dialog: the default one, or the one the caller's blocks
/// name, with the caller's settings on it.
std::shared_ptr<QPrinter> MakePrinter(GlobalMemory& memory, HGLOBAL devMode, HGLOBAL devNames) {
    // Shared, because PrintDlgA may pass the printer on to CreateDC, whose table keeps it after
    // the call; on other paths it goes when the call ends.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QString name = QString::fromStdString(DeviceNameOf(memory, devMode, devNames));
    // A name Qt does not know is passed over, and the default printer stays in place.
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull()) {
        printer->setPrinterName(name);
    }
    // The collate box starts unticked unless the caller asks otherwise.
    printer->setCollateCopies(false);

    const DevModeSeed seed = ReadDevModeSeed(memory, devMode);
    QtPrinterObject object(*printer);
    // Each setting has its own try, so a refused paper size does not keep the copies from being
    // applied. An absent value leaves the printer as it is, and std::bad_alloc passes through to
    // the dialog call's own handler.
    const auto apply = [&object](std::string_view property, const std::optional<SHORT>& value) {
        if (value) {
            try {
                object.PutProperty(property, *value);
            } catch (const std::runtime_error&) {
                // A setting this printer cannot take keeps the printer's own.
            }
        }
    };
    apply("PaperSize", seed.paperSize);
    apply("Orientation", seed.orientation);
    apply("Copies", seed.copies);
    apply("PrintQuality", seed.printQuality);
    if (seed.collate) {
        printer->setCollateCopies(*seed.collate);
    }
    return printer;
}

/// What the dialog's printer holds, for the request's two blocks.
PrinterState PrinterStateOf(const QPrinter& printer) {
    PrinterState state;
    state.name = printer.printerName().toStdString();
    state.outputFile = printer.outputFileName().toStdString();
    // An empty name counts as the default too, even when Qt reports a default printer by name.
    state.isDefault = printer.printerName().isEmpty() ||
                      printer.printerName() == QPrinterInfo::defaultPrinterName();
    const QPageLayout layout = printer.pageLayout();
    state.landscape = layout.orientation() == QPageLayout::Landscape;
    const QPageSize pageSize = layout.pageSize();
    state.paperCode = pageSize.windowsId();
    // The page size is not turned with the orientation: A4 gives 210 by 297 here even when
    // landscape is set. PaperInMillimetres is the one that turns it.
    const QSizeF millimetres = pageSize.size(QPageSize::Millimeter);
    state.paperWidthMillimetres = millimetres.width();
    state.paperLengthMillimetres = millimetres.height();
    state.formName = pageSize.name().toStdString();
    state.copies = printer.copyCount();
    state.resolution = printer.resolution();
    state.color = printer.colorMode() == QPrinter::Color;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        state.duplex = PrinterState::Duplex::Simplex;
        break;
    case QPrinter::DuplexShortSide:
        state.duplex = PrinterState::Duplex::ShortSide;
        break;
    // DuplexAuto names no edge to turn on, so it is reported as the long side.
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        state.duplex = PrinterState::Duplex::LongSide;
        break;
    }
    state.collate = printer.collateCopies();
    return state;
}

QMarginsF ToQt(const Margins& margins) {
    return {margins.left, margins.top, margins.right, margins.bottom};
}

// Filled by position, so this holds only while Margins declares left, top, right and bottom in
// that order.
Margins FromQt(const QMarginsF& margins) {
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

/// The layout's margins in millimetres. Qt rounds what it converts to two
/// decimals, which would cost a thousandth-of-an-inch answer its last digit,
/// so the two units of the requests are converted here.
Margins MarginsInMillimetres(const QPageLayout& layout) {
    switch (layout.units()) {
    case QPageLayout::Millimeter:
        return FromQt(layout.margins());
    case QPageLayout::Inch:
        // An inch is exactly 25.4 mm, so a margin of 0.75 inch becomes 19.05 mm.
        return FromQt(layout.margins() * 25.4);
    default:
        // Reached for a layout in some other unit, such as points; here Qt's rounding is accepted.
        return FromQt(layout.margins(QPageLayout::Millimeter));
    }
}

/// The paper as it lies, in millimetres.
QSizeF PaperInMillimetres(const QPageLayout& layout) {
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    return layout.orientation() == QPageLayout::Landscape ? paper.transposed() : paper;
}

/// Puts the request's margins on `printer`; false when the page has no room
/// for its minimum margins.
bool ApplyMargins(QPrinter& printer, const PAGESETUPDLGA& request, const PageUnit& unit,
                  Margins& minimum) {
    // All the work is done on a copy of the layout. The printer sees none of it before
    // setPageLayout, so a refusal by setMargins leaves the printer as it was.
    QPageLayout layout = printer.pageLayout();
    // Comes first, because the minimum margins read below and the margins set after them are all
    // taken in the layout's unit.
    layout.setUnits(unit.inches ? QPageLayout::Inch : QPageLayout::Millimeter);
    // The caller's minimum replaces the printer's own. The result is in inches or millimetres, not
    // in the record's units; PageSetupDlgA converts it back with unit.perUnit.
    minimum = (request.Flags & PSD_MINMARGINS) != 0
                  ? MarginsFromRect(request.rtMinMargin, unit.perUnit)
                  : FromQt(layout.minimumMargins());
    Margins margins = (request.Flags & PSD_MARGINS) != 0
                          ? MarginsFromRect(request.rtMargin, unit.perUnit)
                          : DefaultMargins(unit);
    margins = AtLeast(margins, minimum);
    // Must precede setMargins, which refuses a margin below the layout's minimum. With a printer
    // minimum of 0.25 inch and a caller's minimum of 0.1, a margin of 0.15 would otherwise be
    // turned down.
    layout.setMinimumMargins(ToQt(minimum));
    if (!layout.setMargins(ToQt(margins))) {
        // Margins wider than the paper shrink to what it allows.
        if (!layout.setMargins(ToQt(AtMost(margins, FromQt(layout.maximumMargins()))))) {
            // Reached when the minimums leave no room: on paper 8.5 inches wide with 5 inches
            // required on both sides, the left margin may be at most 3.5, which is below its own
            // minimum.
            return false;
        }
    }
    return printer.setPageLayout(layout);
}

} // namespace

// Seeds a printer from the request, lets the user change it unless PD_RETURNDEFAULT is set, then
// stores its settings in the two blocks. Each return leaves the last error set; on the first,
// RefuseRequest has done it.
BOOL QtPlatform::PrintDlgA(PRINTDLGA& request) {
    if (RefuseRequest(CheckPrintRecord(request))) {
        return 0;
    }
    try {
        const std::shared_ptr<QPrinter> printer =
            MakePrinter(memory_, request.hDevMode, request.hDevNames);
        const bool copiesInDevMode = (request.Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
        // The answer is gathered here and reaches the request only once the
        // call has succeeded.
        PRINTDLGA answer = request;

        if ((request.Flags & PD_RETURNDEFAULT) == 0) {
            const DWORD flags = request.Flags;
            // With the flag set, the count from the caller's DevMode stands and nCopies is not
            // read. An nCopies of 0 also leaves that count alone.
            if (!copiesInDevMode && request.nCopies > 0) {
                printer->setCopyCount(request.nCopies);
            }
            // The flag can only tick the box; without it, a collate setting taken from the DevMode
            // stays.
            if ((flags & PD_COLLATE) != 0) {
                printer->setCollateCopies(true);
            }
            PrintToFileBox printToFile(flags, HaveRealPrinters());

            const PageFields pages = ShownPages(request);
            const bool pageNumbers = pages.offered;
            answer.nFromPage = pages.from;
            answer.nToPage = pages.to;
            const bool selection = (flags & PD_NOSELECTION) == 0;

            QPrintDialog dialog(printer.get(), WindowFromHandle(request.hwndOwner));
            QAbstractPrintDialog::PrintDialogOptions options =
                QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
            options.setFlag(QAbstractPrintDialog::PrintPageRange, pageNumbers);
            options.setFlag(QAbstractPrintDialog::PrintSelection, selection);
            options.setFlag(QAbstractPrintDialog::PrintToFile, printToFile.FileEntryOffered());
            dialog.setOptions(options);
            if (pageNumbers) {
                dialog.setMinMax(request.nMinPage, request.nMaxPage);
                dialog.setFromTo(answer.nFromPage, answer.nToPage);
            }
            // A range counts only if it is offered, and pages win over the selection when both are
            // asked for. PD_SELECTION together with PD_NOSELECTION opens on all pages.
            if ((flags & PD_PAGENUMS) != 0 && pageNumbers) {
                dialog.setPrintRange(QAbstractPrintDialog::PageRange);
            } else if ((flags & PD_SELECTION) != 0 && selection) {
                dialog.setPrintRange(QAbstractPrintDialog::Selection);
            } else {
                dialog.setPrintRange(QAbstractPrintDialog::AllPages);
            }
            // Installed before exec shows the dialog. The callback holds printToFile by reference,
            // so that object is declared before the dialog and outlives it.
            OnEachShow(&dialog, [pageNumbers, &printToFile](QWidget* shown) {
                printToFile.ShowIn(shown);
                OfferOutputFile(shown);
                ShowOneRangeOnly(shown, pageNumbers);
            });

            if (dialog.exec() != QDialog::Accepted) {
                // A cancel returns 0 like a failure; the last error of 0 is what tells them apart.
                SetLastError(0);
                return 0;
            }

            // These bits are rebuilt from what the user chose; the other flags go back as they
            // came. PD_COLLATE is added further down, and only when the caller makes the copies.
            answer.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
            const QAbstractPrintDialog::PrintRange range = dialog.printRange();
            if (range == QAbstractPrintDialog::PageRange && pageNumbers) {
                answer.Flags |= PD_PAGENUMS;
                answer.nFromPage = RoundToField<WORD>(printer->fromPage());
                answer.nToPage = RoundToField<WORD>(printer->toPage());
            } else if (range == QAbstractPrintDialog::Selection && selection) {
                answer.Flags |= PD_SELECTION;
            }
            if (printToFile.Ticked(*printer)) {
                answer.Flags |= PD_PRINTTOFILE;
            }
        }

        // For three collated copies, this branch returns nCopies 1 without PD_COLLATE and leaves
        // the three in the DevMode. The other returns nCopies 3 with PD_COLLATE.
        if (copiesInDevMode) {
            answer.nCopies = 1;
            answer.Flags &= ~PD_COLLATE;
        } else {
            // The caller makes the copies itself, so the printer makes one.
            answer.nCopies = RoundToField<WORD>(std::max(1, printer->copyCount()));
            if (printer->collateCopies()) {
                answer.Flags |= PD_COLLATE;
            }
            // After the count has been read and before StoreSettings and CreateDC take the
            // printer. If it kept a count of 3 while the caller also looped three times, nine
            // copies would come out.
            printer->setCopyCount(1);
            printer->setCollateCopies(false);
        }

        // Runs before CreateDC, so a failure here issues no device context, which would otherwise
        // stay in the table as long as the platform object.
        if (!StoreSettings(memory_, PrinterStateOf(*printer), answer.hDevMode, answer.hDevNames)) {
            SetLastError(CDERR_MEMALLOCFAILURE);
            return 0;
        }
        // Both flags get the same kind of context, and without either the field is set to 0.
        answer.hDC = (answer.Flags & (PD_RETURNDC | PD_RETURNIC)) != 0 ? CreateDC(printer) : 0;
        request = answer;
    } catch (const std::bad_alloc&) {
        SetLastError(CDERR_MEMALLOCFAILURE);
        return 0;
    } catch (const std::overflow_error&) {
        // No device context handle is left to issue.
        SetLastError(CDERR_MEMALLOCFAILURE);
        return 0;
    }
    SetLastError(0);
    return 1;
}

BOOL QtPlatform::PageSetupDlgA(PAGESETUPDLGA& request) {
    if (RefuseRequest(CheckPageSetupRecord(request))) {
        return 0;
    }
    // One unit serves the whole call: it reads the request's margins and scales the answer's
    // margins and paper size.
    const PageUnit unit =
        PickPageUnit(request.Flags, QLocale::system().measurementSystem() == QLocale::MetricSystem);
    try {
        const std::shared_ptr<QPrinter> printer =
            MakePrinter(memory_, request.hDevMode, request.hDevNames);
        PAGESETUPDLGA answer = request;

        if ((request.Flags & PSD_RETURNDEFAULT) == 0) {
            const DWORD flags = request.Flags;
            Margins minimum;
            if (!ApplyMargins(*printer, request, unit, minimum)) {
                SetLastError(CDERR_INITIALIZATION);
                return 0;
            }
            // Taken after ApplyMargins, so a disabled margin goes back as the raised or shrunk
            // value the dialog started with, not as the raw request.
            const RECT startMargins =
                RectFromMargins(MarginsInMillimetres(printer->pageLayout()), unit.perMillimetre);
            const QPageLayout::Orientation startOrientation = printer->pageLayout().orientation();
            const QPageSize startPageSize = printer->pageLayout().pageSize();

            QPageSetupDialog dialog(printer.get(), WindowFromHandle(request.hwndOwner));
            OnEachShow(&dialog, [flags](QWidget* shown) { DisablePageSetupParts(shown, flags); });
            if (dialog.exec() != QDialog::Accepted) {
                SetLastError(0);
                return 0;
            }

            // What the request disabled keeps its starting value, whatever
            // the dialog let through.
            if ((flags & PSD_DISABLEORIENTATION) != 0) {
                // Both resets must come before the layout is read below, since the margins, the
                // paper size and the stored blocks are all taken from the printer.
                printer->setPageOrientation(startOrientation);
            }
            if ((flags & PSD_DISABLEPAPER) != 0) {
                printer->setPageSize(startPageSize);
            }
            const RECT chosen = (flags & PSD_DISABLEMARGINS) != 0
                                    ? startMargins
                                    : RectFromMargins(MarginsInMillimetres(printer->pageLayout()),
                                                      unit.perMillimetre);
            // Raised once more in the record's own units: with a minimum of 250, a chosen 200 goes
            // back as 250.
            answer.rtMargin = AtLeast(chosen, RectFromMargins(minimum, unit.perUnit));
        }

        // Also runs for PSD_RETURNDEFAULT. In hundredths of a millimetre, A4 in landscape gives
        // 29700 by 21000.
        const QSizeF paper = PaperInMillimetres(printer->pageLayout());
        answer.ptPaperSize = {RoundToField<LONG>(paper.width() * unit.perMillimetre),
                              RoundToField<LONG>(paper.height() * unit.perMillimetre)};
        answer.Flags = (answer.Flags & ~PageSetupUnitFlags) | unit.flag;
        if (!StoreSettings(memory_, PrinterStateOf(*printer), answer.hDevMode, answer.hDevNames)) {
            SetLastError(CDERR_MEMALLOCFAILURE);
            return 0;
        }
        // The request changes only here, so a cancel or an error leaves its fields as the caller
        // set them.
        request = answer;
    } catch (const std::bad_alloc&) {
        SetLastError(CDERR_MEMALLOCFAILURE);
        return 0;
    }
    SetLastError(0);
    return 1;
}

} // namespace tesmora::platform
