#include "ui/qt/PathEdit.h"

#include "ui/PathPaste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <string>
#include <utility>

namespace tesmora::ui {

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
}

namespace {

/// The path of the first local file in `data`'s URL list; empty for none.
QString FirstLocalFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

std::optional<QString> PathEdit::PathFromMimeData(const QMimeData& data) {
    if (data.hasUrls()) {
        QString file = FirstLocalFile(data);
        return file.isEmpty() ? std::nullopt : std::optional<QString>(std::move(file));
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

void PathEdit::PastePath(QClipboard::Mode mode) {
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* content = clipboard->mimeData(mode);
    const std::u16string file =
        content != nullptr ? FirstLocalFile(*content).toStdU16String() : std::u16string();
    const std::u16string text = clipboard->text(mode).toStdU16String();
    if (const std::optional<std::u16string_view> path = PathToPaste(file, text)) {
        insert(QStringView(path->data(), static_cast<qsizetype>(path->size())).toString());
    }
}

void PathEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        PastePath(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PathEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection, where the desktop has one.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QApplication::clipboard()->supportsSelection()) {
        deselect();
        PastePath(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PathEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's menu names its entries by their text alone; its paste entry is
    // turned into this box's paste.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == pasteText) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { PastePath(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace tesmora::ui
