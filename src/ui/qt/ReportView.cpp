#include "ui/qt/ReportView.h"

#include "ui/ReportLog.h"

#include <QString>
#include <QTextCursor>

namespace tesmora::ui {

ReportView::ReportView(const ReportLog& log, QWidget* parent)
    : QPlainTextEdit(parent), log_(log), shownRevision_(log.Revision() - 1) {
    setReadOnly(true);
    // Read-only alone drops the keyboard caret; keep it so that the user can
    // select with the keys and the caret shows where the report ends.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
    Refresh();
}

void ReportView::Refresh() {
    if (shownRevision_ == log_.Revision()) {
        return;
    }
    shownRevision_ = log_.Revision();
    setPlainText(ToDisplayText(log_.Text()));
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

QString ReportView::ToDisplayText(std::u16string_view text) {
    QString display;
    display.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            display.append(QChar(u'\n'));
        } else {
            display.append(QChar(unit));
        }
    }
    return display;
}

} // namespace tesmora::ui
