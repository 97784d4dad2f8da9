// The print and page-setup dialogs on QPrintDialog and QPageSetupDialog.
#include "platform/DialogErrors.h"
#include "platform/PrintRecords.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrinterObject.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace tesmora::platform {

namespace {

constexpr DWORD PageSetupUnitFlags = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;

// Printer and device names go into blocks of 16-bit offsets; no name needs more.
constexpr qsizetype MaxDevNameBytes = 255;

// The margins a page-setup dialog starts from when the request brings none.
constexpr double DefaultMarginInches = 1.0;

/// Runs `onShow` each time the watched dialog is shown, after Qt has laid out
/// its own widgets for the settings, so that changes made here stick.
class ShowHook final : public QObject {
public:
    ShowHook(QWidget* dialog, std::function<void(QWidget*)> onShow)
        : QObject(dialog), dialog_(dialog), onShow_(std::move(onShow)) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            onShow_(dialog_);
        }
        return false;
    }

private:
    QWidget* dialog_;
    std::function<void(QWidget*)> onShow_;
};

// Qt's dialogs name their widgets; a widget that a Qt version lacks is simply
// left alone, and the answer is corrected after the dialog closes instead.
void SetChildren(QWidget* dialog, std::initializer_list<const char*> names,
                 const std::function<void(QWidget*)>& change) {
    for (const char* name : names) {
        if (auto* child = dialog->findChild<QWidget*>(QString::fromLatin1(name))) {
            change(child);
        }
    }
}

bool HaveApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool HaveRealPrinters() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

SHORT ClampShort(double value) {
    const double rounded = std::round(value);
    return static_cast<SHORT>(std::clamp(rounded, double{std::numeric_limits<SHORT>::min()},
                                         double{std::numeric_limits<SHORT>::max()}));
}

WORD ClampWord(int value) {
    return static_cast<WORD>(std::clamp(value, 0, int{std::numeric_limits<WORD>::max()}));
}

LONG ClampLong(double value) {
    const double rounded = std::round(value);
    return static_cast<LONG>(std::clamp(rounded, double{std::numeric_limits<LONG>::min()},
                                        double{std::numeric_limits<LONG>::max()}));
}

/// The UTF-8 form of `text`, cut at a character boundary to at most `maxBytes`.
QByteArray Utf8Prefix(const QString& text, qsizetype maxBytes) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    qsizetype length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
        --length;
    }
    return bytes.left(length);
}

void StoreName(const QString& text, BYTE* field, std::size_t capacity) {
    const QByteArray bytes = Utf8Prefix(text, static_cast<qsizetype>(capacity - 1));
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    field[bytes.size()] = 0;
}

/// The text at the start of `bytes`, up to its first NUL or its end.
QString BoundedText(const char* bytes, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && bytes[length] != '\0') {
        ++length;
    }
    return QString::fromUtf8(bytes, static_cast<qsizetype>(length));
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

/// The device name that a caller's names block carries, or empty.
QString DeviceNameFromBlock(GlobalMemory& memory, HGLOBAL block) {
    if (block == 0) {
        return {};
    }
    const char* bytes = static_cast<const char*>(memory.GlobalLock(block));
    if (bytes == nullptr) {
        return {};
    }
    QString name;
    const std::size_t size = memory.GlobalSize(block);
    if (size >= sizeof(DEVNAMES)) {
        DEVNAMES names{};
        std::memcpy(&names, bytes, sizeof(names));
        if (names.wDeviceOffset >= sizeof(DEVNAMES) && names.wDeviceOffset < size) {
            name = BoundedText(bytes + names.wDeviceOffset, size - names.wDeviceOffset);
        }
    }
    memory.GlobalUnlock(block);
    return name;
}

/// Starts `printer` from a caller's settings block, taking only the members
/// that the block holds and that its dmFields mark.
void ApplyDevMode(QPrinter& printer, GlobalMemory& memory, HGLOBAL block) {
    DEVMODEA devMode{};
    std::size_t held = ReadBlock(memory, block, &devMode, sizeof(devMode));
    const auto holds = [&held](std::size_t offset, std::size_t size) {
        return offset + size <= held;
    };
    if (!holds(offsetof(DEVMODEA, dmFields), sizeof(DWORD))) {
        return;
    }
    // dmSize tells where the published members end and the driver's own begin.
    if (devMode.dmSize != 0 && devMode.dmSize < held) {
        held = devMode.dmSize;
    }
    QtPrinterObject object(printer);
    const auto apply = [&](DWORD field, std::size_t offset, std::string_view name, SHORT value) {
        if ((devMode.dmFields & field) != 0 && holds(offset, sizeof(SHORT))) {
            try {
                object.PutProperty(name, value);
            } catch (const std::runtime_error&) {
                // A setting this printer cannot take keeps the printer's own.
            }
        }
    };
    apply(DM_PAPERSIZE, offsetof(DEVMODEA, dmPaperSize), "PaperSize", devMode.dmPaperSize);
    apply(DM_ORIENTATION, offsetof(DEVMODEA, dmOrientation), "Orientation", devMode.dmOrientation);
    apply(DM_COPIES, offsetof(DEVMODEA, dmCopies), "Copies", devMode.dmCopies);
    apply(DM_PRINTQUALITY, offsetof(DEVMODEA, dmPrintQuality), "PrintQuality",
          devMode.dmPrintQuality);
    if ((devMode.dmFields & DM_COLLATE) != 0 &&
        holds(offsetof(DEVMODEA, dmCollate), sizeof(SHORT))) {
        printer.setCollateCopies(devMode.dmCollate == DMCOLLATE_TRUE);
    }
}

/// A printer for a dialog: the default one, or the one the caller's blocks
/// name, with the caller's settings on it.
std::shared_ptr<QPrinter> MakePrinter(GlobalMemory& memory, HGLOBAL devMode, HGLOBAL devNames) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QString name = DeviceNameFromBlock(memory, devNames);
    if (name.isEmpty() && devMode != 0) {
        DEVMODEA record{};
        const std::size_t held = ReadBlock(memory, devMode, &record, sizeof(record));
        name = BoundedText(reinterpret_cast<const char*>(record.dmDeviceName),
                           std::min(held, sizeof(record.dmDeviceName)));
    }
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull()) {
        printer->setPrinterName(name);
    }
    // The collate box starts unticked unless the caller asks otherwise.
    printer->setCollateCopies(false);
    ApplyDevMode(*printer, memory, devMode);
    return printer;
}

/// The request's print-to-file box, in a dialog that has none of its own.
/// Where printers are installed, Qt's entry for a PDF file plays the box.
/// Without one, Qt's PDF printer is the only device and stands in for a
/// printer, which is no choice to print to a file; the box then becomes a
/// check box of its own in the dialog.
class PrintToFileBox {
public:
    PrintToFileBox(DWORD flags, bool realPrinters)
        : shown_((flags & PD_HIDEPRINTTOFILE) == 0), enabled_((flags & PD_DISABLEPRINTTOFILE) == 0),
          startsTicked_((flags & PD_PRINTTOFILE) != 0), realPrinters_(realPrinters) {}

    /// Whether the dialog lists Qt's PDF file entry; without a printer it is
    /// the one device there is.
    bool FileEntryOffered() const { return !realPrinters_ || (shown_ && enabled_); }

    /// Shows the box in the shown dialog: with printers, a box that starts
    /// ticked selects the file entry, which names no file until the dialog
    /// offers one; without, the check box is added where Qt's layout has room.
    void ShowIn(QWidget* dialog) {
        if (realPrinters_) {
            auto* devices = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            if (FileEntryOffered() && startsTicked_ && devices != nullptr) {
                devices->setCurrentIndex(devices->count() - 1);
            }
            return;
        }
        if (!shown_ || box_ != nullptr) {
            return;
        }
        auto* group = dialog->findChild<QGroupBox*>(QStringLiteral("printerGroup"));
        auto* grid = group == nullptr ? nullptr : qobject_cast<QGridLayout*>(group->layout());
        if (grid == nullptr) {
            return;
        }
        box_ = new QCheckBox(QPrintDialog::tr("Print to file"), group);
        box_->setObjectName(QStringLiteral("printToFile"));
        box_->setChecked(startsTicked_);
        box_->setEnabled(enabled_);
        grid->addWidget(box_, grid->rowCount(), 1, 1, grid->columnCount() - 1);
    }

    /// Whether the box was ticked when the dialog was confirmed. A box the
    /// user never saw keeps how it started, unless it was disabled as well.
    bool Ticked(const QPrinter& printer) const {
        if (realPrinters_) {
            return !printer.outputFileName().isEmpty();
        }
        if (box_ != nullptr) {
            return box_->isChecked();
        }
        return startsTicked_ && (shown_ || enabled_);
    }

private:
    bool shown_;
    bool enabled_;
    bool startsTicked_;
    bool realPrinters_;
    QPointer<QCheckBox> box_;
};

/// Qt offers a folder as the output file on some platforms, which no printer
/// can write; offer a file in it, as Qt does on the others. The file is only
/// written when the user has confirmed it and the caller prints.
void OfferOutputFile(QWidget* dialog) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (field != nullptr && (field->text().endsWith(u'/') || QFileInfo(field->text()).isDir())) {
        field->setText(QDir(field->text()).filePath(QStringLiteral("print.pdf")));
    }
}

DEVMODEA DevModeFromPrinter(const QPrinter& printer) {
    DEVMODEA devMode{};
    StoreName(printer.printerName(), devMode.dmDeviceName, sizeof(devMode.dmDeviceName));
    devMode.dmSpecVersion = DM_SPECVERSION;
    devMode.dmSize = static_cast<WORD>(sizeof(DEVMODEA));
    devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE |
                       DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION |
                       DM_COLLATE | DM_FORMNAME;

    const QPageLayout layout = printer.pageLayout();
    devMode.dmOrientation =
        layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QPageSize pageSize = layout.pageSize();
    const int paperCode = pageSize.windowsId();
    // A size without a published code is described by its dimensions alone.
    devMode.dmPaperSize = paperCode > 0 && paperCode <= std::numeric_limits<SHORT>::max()
                              ? static_cast<SHORT>(paperCode)
                              : DMPAPER_USER;
    const QSizeF millimetres = pageSize.size(QPageSize::Millimeter);
    devMode.dmPaperWidth = ClampShort(millimetres.width() * 10.0);
    devMode.dmPaperLength = ClampShort(millimetres.height() * 10.0);
    devMode.dmScale = 100;
    devMode.dmCopies = ClampShort(printer.copyCount());
    devMode.dmPrintQuality = ClampShort(printer.resolution());
    devMode.dmYResolution = devMode.dmPrintQuality;
    devMode.dmColor = printer.colorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        devMode.dmDuplex = DMDUP_SIMPLEX;
        break;
    case QPrinter::DuplexShortSide:
        devMode.dmDuplex = DMDUP_HORIZONTAL;
        break;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        devMode.dmDuplex = DMDUP_VERTICAL;
        break;
    }
    devMode.dmCollate = printer.collateCopies() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    StoreName(pageSize.name(), devMode.dmFormName, sizeof(devMode.dmFormName));
    return devMode;
}

/// The names block of `printer`: offsets, then the driver, device and output
/// names, each ending in a NUL.
QByteArray DevNamesFromPrinter(const QPrinter& printer) {
    const QByteArray driver = QByteArrayLiteral("qt");
    const QByteArray device = Utf8Prefix(printer.printerName(), MaxDevNameBytes);
    const QByteArray output = Utf8Prefix(printer.outputFileName(), MaxDevNameBytes);
    DEVNAMES names{};
    names.wDriverOffset = static_cast<WORD>(sizeof(DEVNAMES));
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + device.size() + 1);
    const bool isDefault = printer.printerName().isEmpty() ||
                           printer.printerName() == QPrinterInfo::defaultPrinterName();
    names.wDefault = isDefault ? DN_DEFAULTPRN : WORD{0};

    QByteArray block(reinterpret_cast<const char*>(&names), sizeof(names));
    for (const QByteArray* text : {&driver, &device, &output}) {
        block.append(*text);
        block.append('\0');
    }
    return block;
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

/// Hands the settings and names of `printer` back in the request's two block
/// handles. The caller's settings block is written over when it is large
/// enough; every other block the request named is replaced and released.
/// False, with the request unchanged, when memory runs out.
bool StoreSettings(GlobalMemory& memory, const QPrinter& printer, HGLOBAL& devModeHandle,
                   HGLOBAL& devNamesHandle) {
    const DEVMODEA devMode = DevModeFromPrinter(printer);
    const QByteArray devNames = DevNamesFromPrinter(printer);

    const bool reuse = devModeHandle != 0 && memory.GlobalSize(devModeHandle) >= sizeof(devMode) &&
                       memory.LockCount(devModeHandle) == 0;
    const HGLOBAL newDevMode = reuse ? devModeHandle : memory.GlobalAlloc(sizeof(devMode));
    const HGLOBAL newDevNames =
        newDevMode == 0 ? 0 : memory.GlobalAlloc(static_cast<std::size_t>(devNames.size()));
    if (newDevNames == 0) {
        if (!reuse) {
            memory.GlobalFree(newDevMode);
        }
        return false;
    }
    WriteBlock(memory, newDevMode, &devMode, sizeof(devMode));
    WriteBlock(memory, newDevNames, devNames.constData(),
               static_cast<std::size_t>(devNames.size()));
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

DWORD CheckPrintRequest(const PRINTDLGA& request) {
    if (request.lStructSize != PrintDlgStructSize) {
        return CDERR_STRUCTSIZE;
    }
    if (!HaveApplication()) {
        return CDERR_INITIALIZATION;
    }
    const DWORD flags = request.Flags;
    if (((flags & PD_ENABLEPRINTHOOK) != 0 && request.lpfnPrintHook == nullptr) ||
        ((flags & PD_ENABLESETUPHOOK) != 0 && request.lpfnSetupHook == nullptr)) {
        return CDERR_NOHOOK;
    }
    if (((flags & PD_ENABLEPRINTTEMPLATEHANDLE) != 0 && request.hPrintTemplate == 0) ||
        ((flags & PD_ENABLESETUPTEMPLATEHANDLE) != 0 && request.hSetupTemplate == 0) ||
        ((flags & PD_ENABLEPRINTTEMPLATE) != 0 && request.lpPrintTemplateName == nullptr) ||
        ((flags & PD_ENABLESETUPTEMPLATE) != 0 && request.lpSetupTemplateName == nullptr)) {
        return CDERR_NOTEMPLATE;
    }
    if ((flags & PD_RETURNDEFAULT) != 0) {
        return request.hDevMode != 0 || request.hDevNames != 0 ? PDERR_RETDEFFAILURE : 0;
    }
    // A range that is asked to start selected must be one the dialog can show.
    if ((flags & PD_PAGENUMS) != 0 && (flags & PD_NOPAGENUMS) == 0 &&
        (request.nMinPage > request.nMaxPage || request.nFromPage < request.nMinPage ||
         request.nFromPage > request.nMaxPage || request.nToPage < request.nMinPage ||
         request.nToPage > request.nMaxPage)) {
        return PDERR_INITFAILURE;
    }
    return 0;
}

/// The unit of a page-setup request's margins, and how many of them make one
/// of Qt's units and one millimetre.
struct PageUnit {
    QPageLayout::Unit unit;
    double perUnit;
    double perMillimetre;
    DWORD flag;
};

/// The unit the request's flags name; requests with both flags are refused
/// before this is asked.
PageUnit PickPageUnit(DWORD flags) {
    constexpr PageUnit Inches{QPageLayout::Inch, 1000.0, 1000.0 / 25.4, PSD_INTHOUSANDTHSOFINCHES};
    constexpr PageUnit Millimetres{QPageLayout::Millimeter, 100.0, 100.0,
                                   PSD_INHUNDREDTHSOFMILLIMETERS};
    if ((flags & PSD_INTHOUSANDTHSOFINCHES) != 0) {
        return Inches;
    }
    if ((flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0) {
        return Millimetres;
    }
    // Neither: the unit of the user's own locale.
    return QLocale::system().measurementSystem() == QLocale::MetricSystem ? Millimetres : Inches;
}

/// The layout's margins in millimetres. Qt rounds what it converts to two
/// decimals, which would cost a thousandth-of-an-inch answer its last digit,
/// so the two units of the requests are converted here.
QMarginsF MarginsInMillimetres(const QPageLayout& layout) {
    switch (layout.units()) {
    case QPageLayout::Millimeter:
        return layout.margins();
    case QPageLayout::Inch:
        return layout.margins() * 25.4;
    default:
        return layout.margins(QPageLayout::Millimeter);
    }
}

/// The paper as it lies, in millimetres.
QSizeF PaperInMillimetres(const QPageLayout& layout) {
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    return layout.orientation() == QPageLayout::Landscape ? paper.transposed() : paper;
}

DWORD CheckPageSetupRequest(const PAGESETUPDLGA& request) {
    if (request.lStructSize != PageSetupDlgStructSize) {
        return CDERR_STRUCTSIZE;
    }
    if (!HaveApplication()) {
        return CDERR_INITIALIZATION;
    }
    const DWORD flags = request.Flags;
    if (((flags & PSD_ENABLEPAGESETUPHOOK) != 0 && request.lpfnPageSetupHook == nullptr) ||
        ((flags & PSD_ENABLEPAGEPAINTHOOK) != 0 && request.lpfnPagePaintHook == nullptr)) {
        return CDERR_NOHOOK;
    }
    if (((flags & PSD_ENABLEPAGESETUPTEMPLATEHANDLE) != 0 && request.hPageSetupTemplate == 0) ||
        ((flags & PSD_ENABLEPAGESETUPTEMPLATE) != 0 &&
         request.lpPageSetupTemplateName == nullptr)) {
        return CDERR_NOTEMPLATE;
    }
    // Both unit flags leave the margins' unit unknown, and a guess would move
    // every margin by a factor of ten or more.
    if ((flags & PageSetupUnitFlags) == PageSetupUnitFlags) {
        return CDERR_INITIALIZATION;
    }
    if ((flags & PSD_RETURNDEFAULT) != 0 && (request.hDevMode != 0 || request.hDevNames != 0)) {
        return PDERR_RETDEFFAILURE;
    }
    return 0;
}

QMarginsF MarginsFromRect(const RECT& rect, double perUnit) {
    // Qt has no negative margins; the smallest it has is none.
    const auto side = [perUnit](LONG value) {
        return std::max(0.0, value / perUnit);
    };
    return {side(rect.left), side(rect.top), side(rect.right), side(rect.bottom)};
}

RECT RectFromMargins(const QMarginsF& margins, double perUnit) {
    return {ClampLong(margins.left() * perUnit), ClampLong(margins.top() * perUnit),
            ClampLong(margins.right() * perUnit), ClampLong(margins.bottom() * perUnit)};
}

QMarginsF AtLeast(const QMarginsF& margins, const QMarginsF& minimum) {
    return {std::max(margins.left(), minimum.left()), std::max(margins.top(), minimum.top()),
            std::max(margins.right(), minimum.right()),
            std::max(margins.bottom(), minimum.bottom())};
}

QMarginsF AtMost(const QMarginsF& margins, const QMarginsF& maximum) {
    return {std::min(margins.left(), maximum.left()), std::min(margins.top(), maximum.top()),
            std::min(margins.right(), maximum.right()),
            std::min(margins.bottom(), maximum.bottom())};
}

RECT AtLeast(const RECT& margins, const RECT& minimum) {
    return {std::max(margins.left, minimum.left), std::max(margins.top, minimum.top),
            std::max(margins.right, minimum.right), std::max(margins.bottom, minimum.bottom)};
}

/// Puts the request's margins on `printer`; false when the page has no room
/// for its minimum margins.
bool ApplyMargins(QPrinter& printer, const PAGESETUPDLGA& request, const PageUnit& unit,
                  QMarginsF& minimum) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit.unit);
    minimum = (request.Flags & PSD_MINMARGINS) != 0
                  ? MarginsFromRect(request.rtMinMargin, unit.perUnit)
                  : layout.minimumMargins();
    const double fallback =
        unit.unit == QPageLayout::Inch ? DefaultMarginInches : DefaultMarginInches * 25.4;
    QMarginsF margins = (request.Flags & PSD_MARGINS) != 0
                            ? MarginsFromRect(request.rtMargin, unit.perUnit)
                            : QMarginsF(fallback, fallback, fallback, fallback);
    margins = AtLeast(margins, minimum);
    layout.setMinimumMargins(minimum);
    if (!layout.setMargins(margins)) {
        // Margins wider than the paper shrink to what it allows.
        if (!layout.setMargins(AtMost(margins, layout.maximumMargins()))) {
            return false;
        }
    }
    return printer.setPageLayout(layout);
}

} // namespace

BOOL QtPlatform::PrintDlgA(PRINTDLGA& request) {
    if (const DWORD error = CheckPrintRequest(request); error != 0) {
        SetLastError(error);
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
            if (!copiesInDevMode && request.nCopies > 0) {
                printer->setCopyCount(request.nCopies);
            }
            if ((flags & PD_COLLATE) != 0) {
                printer->setCollateCopies(true);
            }
            PrintToFileBox printToFile(flags, HaveRealPrinters());

            // The page fields as the dialog shows them: within the limits,
            // and never a range that ends before it starts.
            const bool pageNumbers =
                (flags & PD_NOPAGENUMS) == 0 && request.nMinPage < request.nMaxPage;
            if (pageNumbers) {
                answer.nFromPage =
                    std::clamp(request.nFromPage, request.nMinPage, request.nMaxPage);
                answer.nToPage = std::clamp(request.nToPage, request.nMinPage, request.nMaxPage);
                answer.nToPage = std::max(answer.nFromPage, answer.nToPage);
            }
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
            if ((flags & PD_PAGENUMS) != 0 && pageNumbers) {
                dialog.setPrintRange(QAbstractPrintDialog::PageRange);
            } else if ((flags & PD_SELECTION) != 0 && selection) {
                dialog.setPrintRange(QAbstractPrintDialog::Selection);
            } else {
                dialog.setPrintRange(QAbstractPrintDialog::AllPages);
            }
            new ShowHook(&dialog, [pageNumbers, &printToFile](QWidget* shown) {
                printToFile.ShowIn(shown);
                OfferOutputFile(shown);
                // The request has room for one range, not for a list of them.
                SetChildren(shown, {"pagesRadioButton", "pagesLineEdit"},
                            [](QWidget* child) { child->hide(); });
                if (!pageNumbers) {
                    SetChildren(shown, {"printRange", "from", "to"},
                                [](QWidget* child) { child->setEnabled(false); });
                }
            });

            if (dialog.exec() != QDialog::Accepted) {
                SetLastError(0);
                return 0;
            }

            answer.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
            const QAbstractPrintDialog::PrintRange range = dialog.printRange();
            if (range == QAbstractPrintDialog::PageRange && pageNumbers) {
                answer.Flags |= PD_PAGENUMS;
                answer.nFromPage = ClampWord(printer->fromPage());
                answer.nToPage = ClampWord(printer->toPage());
            } else if (range == QAbstractPrintDialog::Selection && selection) {
                answer.Flags |= PD_SELECTION;
            }
            if (printToFile.Ticked(*printer)) {
                answer.Flags |= PD_PRINTTOFILE;
            }
        }

        if (copiesInDevMode) {
            answer.nCopies = 1;
            answer.Flags &= ~PD_COLLATE;
        } else {
            // The caller makes the copies itself, so the printer makes one.
            answer.nCopies = ClampWord(std::max(1, printer->copyCount()));
            if (printer->collateCopies()) {
                answer.Flags |= PD_COLLATE;
            }
            printer->setCopyCount(1);
            printer->setCollateCopies(false);
        }

        if (!StoreSettings(memory_, *printer, answer.hDevMode, answer.hDevNames)) {
            SetLastError(CDERR_MEMALLOCFAILURE);
            return 0;
        }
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
    if (const DWORD error = CheckPageSetupRequest(request); error != 0) {
        SetLastError(error);
        return 0;
    }
    const PageUnit unit = PickPageUnit(request.Flags);
    try {
        const std::shared_ptr<QPrinter> printer =
            MakePrinter(memory_, request.hDevMode, request.hDevNames);
        PAGESETUPDLGA answer = request;

        if ((request.Flags & PSD_RETURNDEFAULT) == 0) {
            const DWORD flags = request.Flags;
            QMarginsF minimum;
            if (!ApplyMargins(*printer, request, unit, minimum)) {
                SetLastError(CDERR_INITIALIZATION);
                return 0;
            }
            const RECT startMargins =
                RectFromMargins(MarginsInMillimetres(printer->pageLayout()), unit.perMillimetre);
            const QPageLayout::Orientation startOrientation = printer->pageLayout().orientation();
            const QPageSize startPageSize = printer->pageLayout().pageSize();

            QPageSetupDialog dialog(printer.get(), WindowFromHandle(request.hwndOwner));
            new ShowHook(&dialog, [flags](QWidget* shown) {
                const auto disable = [](QWidget* child) {
                    child->setEnabled(false);
                };
                if ((flags & PSD_DISABLEMARGINS) != 0) {
                    SetChildren(shown, {"topMargin", "leftMargin", "rightMargin", "bottomMargin"},
                                disable);
                }
                if ((flags & PSD_DISABLEORIENTATION) != 0) {
                    SetChildren(shown,
                                {"portrait", "landscape", "reverseLandscape", "reversePortrait"},
                                disable);
                }
                if ((flags & PSD_DISABLEPAPER) != 0) {
                    SetChildren(shown, {"pageSizeCombo", "pageWidth", "pageHeight", "paperSource"},
                                disable);
                }
                // Qt's page setup offers no choice of printer, so there is
                // nothing to disable for PSD_DISABLEPRINTER.
            });
            if (dialog.exec() != QDialog::Accepted) {
                SetLastError(0);
                return 0;
            }

            // What the request disabled keeps its starting value, whatever
            // the dialog let through.
            if ((flags & PSD_DISABLEORIENTATION) != 0) {
                printer->setPageOrientation(startOrientation);
            }
            if ((flags & PSD_DISABLEPAPER) != 0) {
                printer->setPageSize(startPageSize);
            }
            const RECT chosen = (flags & PSD_DISABLEMARGINS) != 0
                                    ? startMargins
                                    : RectFromMargins(MarginsInMillimetres(printer->pageLayout()),
                                                      unit.perMillimetre);
            answer.rtMargin = AtLeast(chosen, RectFromMargins(minimum, unit.perUnit));
        }

        const QSizeF paper = PaperInMillimetres(printer->pageLayout());
        answer.ptPaperSize = {ClampLong(paper.width() * unit.perMillimetre),
                              ClampLong(paper.height() * unit.perMillimetre)};
        answer.Flags = (answer.Flags & ~PageSetupUnitFlags) | unit.flag;
        if (!StoreSettings(memory_, *printer, answer.hDevMode, answer.hDevNames)) {
            SetLastError(CDERR_MEMALLOCFAILURE);
            return 0;
        }
        request = answer;
    } catch (const std::bad_alloc&) {
        SetLastError(CDERR_MEMALLOCFAILURE);
        return 0;
    }
    SetLastError(0);
    return 1;
}

} // namespace tesmora::platform
