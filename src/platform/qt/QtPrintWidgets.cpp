/*
 * Adjusts the child widgets of Qt's print and page-setup dialogs, which are looked up by object
 * name. Changes passed to OnEachShow run again on every show of the dialog, so they must bear
 * being repeated on widgets they have already changed. The range, page-setup and output-file
 * functions keep no state. PrintToFileBox carries the request's flags from construction through
 * ShowIn to Ticked, which reads the answer from the printer's output file name or from the added
 * check box.
 */
#include "platform/qt/QtPrintWidgets.h"

#include "platform/PrintRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace tesmora::platform {
namespace {

/// Runs `onShow` each time the watched dialog is shown.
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
        // Returning false lets the dialog go on to handle the event itself; true would swallow it.
        return false;
    }

private:
    QWidget* dialog_;
    std::function<void(QWidget*)> onShow_;
};

void SetChildren(QWidget* dialog, std::initializer_list<const char*> names,
                 const std::function<void(QWidget*)>& change) {
    for (const char* name : names) {
        if (auto* child = dialog->findChild<QWidget*>(QString::fromLatin1(name))) {
            change(child);
        }
    }
}

void Disable(QWidget* child) {
    child->setEnabled(false);
}

} // namespace

void OnEachShow(QWidget* dialog, std::function<void(QWidget*)> onShow) {
    // The dialog owns the hook.
    new ShowHook(dialog, std::move(onShow));
}

void ShowOneRangeOnly(QWidget* dialog, bool rangeOffered) {
    SetChildren(dialog, {"pagesRadioButton", "pagesLineEdit"},
                [](QWidget* child) { child->hide(); });
    if (!rangeOffered) {
        SetChildren(dialog, {"printRange", "from", "to"}, Disable);
    }
}

void DisablePageSetupParts(QWidget* dialog, DWORD flags) {
    if ((flags & PSD_DISABLEMARGINS) != 0) {
        SetChildren(dialog, {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}, Disable);
    }
    if ((flags & PSD_DISABLEORIENTATION) != 0) {
        SetChildren(dialog, {"portrait", "landscape", "reverseLandscape", "reversePortrait"},
                    Disable);
    }
    if ((flags & PSD_DISABLEPAPER) != 0) {
        SetChildren(dialog, {"pageSizeCombo", "pageWidth", "pageHeight", "paperSource"}, Disable);
    }
    // Qt's page setup offers no choice of printer, so there is nothing to
    // disable for PSD_DISABLEPRINTER.
}

void OfferOutputFile(QWidget* dialog) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    // A trailing slash counts as a folder even when nothing exists at that path. "/home/a/"
    // becomes "/home/a/print.pdf", which a later show then leaves alone, as it does an empty
    // field.
    if (field != nullptr && (field->text().endsWith(u'/') || QFileInfo(field->text()).isDir())) {
        field->setText(QDir(field->text()).filePath(QStringLiteral("print.pdf")));
    }
}

PrintToFileBox::PrintToFileBox(DWORD flags, bool realPrinters)
    : shown_((flags & PD_HIDEPRINTTOFILE) == 0), enabled_((flags & PD_DISABLEPRINTTOFILE) == 0),
      startsTicked_((flags & PD_PRINTTOFILE) != 0), realPrinters_(realPrinters) {}

void PrintToFileBox::ShowIn(QWidget* dialog) {
    if (realPrinters_) {
        auto* devices = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        // The file entry is taken to be the last one in the list. An empty list gives index -1,
        // which selects nothing.
        if (FileEntryOffered() && startsTicked_ && devices != nullptr) {
            devices->setCurrentIndex(devices->count() - 1);
        }
        return;
    }
    // box_ is a QPointer that clears itself when the dialog deletes the check box. Showing the
    // same dialog again therefore adds no second box, while a new dialog gets its own.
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
    // rowCount() is the first row below Qt's widgets. In a grid of four columns the box starts at
    // column 1 and spans the other three.
    grid->addWidget(box_, grid->rowCount(), 1, 1, grid->columnCount() - 1);
}

bool PrintToFileBox::Ticked(const QPrinter& printer) const {
    if (realPrinters_) {
        return !printer.outputFileName().isEmpty();
    }
    // Ask this while the dialog still exists: once it is destroyed box_ is null, and the starting
    // state is answered instead of the user's choice.
    if (box_ != nullptr) {
        return box_->isChecked();
    }
    // PD_PRINTTOFILE with PD_HIDEPRINTTOFILE answers true; adding PD_DISABLEPRINTTOFILE as well
    // answers false.
    return startsTicked_ && (shown_ || enabled_);
}

} // namespace tesmora::platform
