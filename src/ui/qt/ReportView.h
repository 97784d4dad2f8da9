#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string_view>

class QString;

namespace tesmora::ui {

class ReportLog;

/// The report box on screen: a read-only, non-wrapping text view with both
/// scroll bars that shows a ReportLog. The user can scroll, select and copy.
class ReportView final : public QPlainTextEdit {
    Q_OBJECT
public:
    /// Shows `log`, which must outlive the view.
    explicit ReportView(const ReportLog& log, QWidget* parent = nullptr);

    /// Brings the view up to date with the log, caret at the end and the last
    /// line in view. Cheap when nothing changed.
    void Refresh();

    /// The log's text as the view shows it: CR LF, and a CR or LF left alone
    /// by the trim, become line breaks.
    static QString ToDisplayText(std::u16string_view text);

private:
    const ReportLog& log_;
    std::uint64_t shownRevision_;
};

} // namespace tesmora::ui
