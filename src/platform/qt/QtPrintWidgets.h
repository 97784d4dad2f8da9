#pragma once

#include "platform/WinTypes.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QPrinter;
class QWidget;

/// The changes made to the widgets of Qt's own print and page-setup dialogs,
/// so that they show what the request asks for. Qt's dialogs name their
/// widgets; a widget that a Qt version lacks is simply left alone, and the
/// answer is corrected after the dialog closes instead.
namespace tesmora::platform {

/// Runs `onShow` each time `dialog` is shown, after Qt has laid out its own
/// widgets for the settings, so that changes made then stick.
void OnEachShow(QWidget* dialog, std::function<void(QWidget*)> onShow);

/// Hides the print dialog's list of ranges, since the request has room for
/// one range only, and disables the range fields where no range is offered.
void ShowOneRangeOnly(QWidget* dialog, bool rangeOffered);

/// Disables what the page-setup request's PSD_DISABLE flags name.
void DisablePageSetupParts(QWidget* dialog, DWORD flags);

/// Qt offers a folder as the output file on some platforms, which no printer
/// can write; offer a file in it, as Qt does on the others. The file is only
/// written when the user has confirmed it and the caller prints.
void OfferOutputFile(QWidget* dialog);

/// The request's print-to-file box, in a dialog that has none of its own.
/// Where printers are installed, Qt's entry for a PDF file plays the box.
/// Without one, Qt's PDF printer is the only device and stands in for a
/// printer, which is no choice to print to a file; the box then becomes a
/// check box of its own in the dialog.
class PrintToFileBox {
public:
    PrintToFileBox(DWORD flags, bool realPrinters);

    /// Whether the dialog lists Qt's PDF file entry; without a printer it is
    /// the one device there is.
    bool FileEntryOffered() const { return !realPrinters_ || (shown_ && enabled_); }

    /// Shows the box in the shown dialog: with printers, a box that starts
    /// ticked selects the file entry, which names no file until the dialog
    /// offers one; without, the check box is added where Qt's layout has room.
    void ShowIn(QWidget* dialog);

    /// Whether the box was ticked when the dialog was confirmed. A box the
    /// user never saw keeps how it started, unless it was disabled as well.
    bool Ticked(const QPrinter& printer) const;

private:
    bool shown_;
    bool enabled_;
    bool startsTicked_;
    bool realPrinters_;
    QPointer<QCheckBox> box_;
};

} // namespace tesmora::platform
