#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "platform/qt/FileDialogRecord.h"
#include "platform/qt/QtPlatform.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPointer>
#include <limits>
#include <string>
#include <vector>

namespace tesmora::platform {
namespace {

struct Outcome {
    BOOL result = 0;
    DWORD error = 0;
};

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A pattern in the form Qt reads from a type box entry. Qt splits patterns at
// blanks and gives up on the whole entry at any character outside the set
// below, so each such character becomes "?", which still matches it.
QString QtPattern(const std::string& pattern) {
    // "*.*" means every file, a dot in its name or not; to Qt it would not.
    if (pattern == "*.*") {
        return QStringLiteral("*");
    }
    static const QString allowed = QStringLiteral("_.,*?+#-[]@{}/!<>$%&=^~:|");
    const QString text = FromUtf8(pattern);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || allowed.contains(c))) {
            out += c;
            continue;
        }
        // Qt matches a character outside the first plane as one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        }
        out += u'?';
    }
    return out;
}

// One entry of the type box. Qt takes the patterns from the parentheses at
// the end of an entry, and with HideNameFilterDetails shows only what stands
// before them: the user sees the description as the record gives it.
QString NameFilter(const FileDialogRequest::Filter& filter) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) {
        patterns << QtPattern(pattern);
    }
    return FromUtf8(filter.description) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QFileDialog::FileMode FileModeFor(const FileDialogRequest& request, bool save) {
    if (save) {
        return QFileDialog::AnyFile;
    }
    if ((request.flags & OFN_ALLOWMULTISELECT) != 0) {
        return QFileDialog::ExistingFiles;
    }
    return (request.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile;
}

// The 0-based index of the entry in force. With HideNameFilterDetails the
// dialog names the entry by the text it shows, which two entries may share,
// so ask its type box first.
std::size_t SelectedFilterIndex(const QFileDialog& dialog) {
    qsizetype index = -1;
    if (const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        index = types->currentIndex();
    } else {
        const QString shown = dialog.selectedNameFilter();
        const QStringList entries = dialog.nameFilters();
        for (qsizetype i = 0; i < entries.size() && index < 0; ++i) {
            if (entries[i] == shown || entries[i].startsWith(shown + QStringLiteral(" ("))) {
                index = i;
            }
        }
    }
    return index < 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(index);
}

// The dialog lives on the heap and is watched, because its owner may be
// destroyed, and the dialog with it, while it runs.
struct DeleteWhenDone {
    QPointer<QFileDialog> dialog;
    ~DeleteWhenDone() { delete dialog.data(); }
};

// Runs the dialog for `record` and writes the choice back. Flags that this
// dialog cannot honour are ignored; the read-only box, for one, is never
// shown, so OFN_READONLY comes back as it went in.
Outcome RunFileDialog(OPENFILENAMEA& record, const FileDialogRequest& request, bool save,
                      QWidget* owner) {

    const DeleteWhenDone guard{new QFileDialog(owner)};
    QFileDialog& dialog = *guard.dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(FileModeFor(request, save));
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || (request.flags & OFN_OVERWRITEPROMPT) == 0);
    if (!request.title.empty()) {
        dialog.setWindowTitle(FromUtf8(request.title));
    }
    if (!request.initialDir.empty()) {
        dialog.setDirectory(FromUtf8(request.initialDir));
    }
    if (!request.defaultExt.empty()) {
        dialog.setDefaultSuffix(FromUtf8(request.defaultExt));
    }
    QStringList nameFilters;
    for (const FileDialogRequest::Filter& filter : request.filters) {
        nameFilters << NameFilter(filter);
    }
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // The dialog tidies the entries; select by what it holds.
        dialog.selectNameFilter(
            dialog.nameFilters().value(static_cast<qsizetype>(request.initialFilter)));
    }
    if (!request.proposedName.empty()) {
        dialog.selectFile(FromUtf8(request.proposedName));
    }

    const int code = dialog.exec();
    if (guard.dialog.isNull()) {
        return {0, CDERR_DIALOGFAILURE};
    }
    if (code != QDialog::Accepted) {
        return {0, 0};
    }
    std::vector<std::string> files;
    for (const QString& file : dialog.selectedFiles()) {
        files.push_back(file.toStdString());
    }
    const std::size_t filterIndex = SelectedFilterIndex(dialog);
    const DWORD error = WriteFileDialogChoice(request, files, filterIndex, record);
    return {error == 0 ? 1 : 0, error};
}

} // namespace

BOOL QtPlatform::ShowFileDialog(OPENFILENAMEA& record, bool save) {
    FileDialogRequest request;
    if (RefuseRequest(ReadFileDialogRequest(record, request))) {
        return 0;
    }
    const Outcome outcome =
        RunFileDialog(record, request, save, WindowFromHandle(record.hwndOwner));
    SetLastError(outcome.error);
    return outcome.result;
}

BOOL QtPlatform::GetOpenFileNameA(OPENFILENAMEA& request) {
    return ShowFileDialog(request, false);
}

BOOL QtPlatform::GetSaveFileNameA(OPENFILENAMEA& request) {
    return ShowFileDialog(request, true);
}

SHORT QtPlatform::GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) {
    return FileTitleOf(file, title, capacity);
}

} // namespace tesmora::platform
