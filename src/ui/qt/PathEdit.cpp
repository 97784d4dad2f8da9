#include "ui/qt/PathEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace tesmora::ui {

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
}

std::optional<QString> PathEdit::PathFromMimeData(const QMimeData& data) {
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                return url.toLocalFile();
            }
        }
        return std::nullopt;
    }
    if (!data.hasText()) {
        return std::nullopt;
    }
    // A path copied from a terminal or an editor often brings its line end.
    const QString text = data.text().trimmed();
    if (text.isEmpty() || text.contains(QChar(u'\n'))) {
        return std::nullopt;
    }
    if (text.startsWith(QStringLiteral("file:"))) {
        const QUrl url(text);
        return url.isLocalFile() ? std::optional<QString>(url.toLocalFile()) : std::nullopt;
    }
    return text;
}

void PathEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && PathFromMimeData(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PathEdit::dragMoveEvent(QDragMoveEvent* event) {
    // Accept anywhere in the box: the drop replaces the text rather than
    // inserting at a position, so there is no insertion point to track.
    if (event->mimeData() != nullptr && PathFromMimeData(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PathEdit::dropEvent(QDropEvent* event) {
    const std::optional<QString> path =
        event->mimeData() != nullptr ? PathFromMimeData(*event->mimeData()) : std::nullopt;
    if (!path) {
        event->ignore();
        return;
    }
    // Through the undo history, so that Ctrl+Z brings the old path back.
    selectAll();
    insert(*path);
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void PathEdit::keyPressEvent(QKeyEvent* event) {
    // A file copied in a file manager may come as a URL list with no text,
    // which the plain paste would ignore.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const QMimeData* clipboard = QApplication::clipboard()->mimeData();
        if (clipboard != nullptr && clipboard->hasUrls()) {
            if (const std::optional<QString> path = PathFromMimeData(*clipboard)) {
                insert(*path);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tesmora::ui
