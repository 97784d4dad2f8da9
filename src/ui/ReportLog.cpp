/*
 * Keeps the report in one buffer whose visible part begins at start_.
 */
#include "ui/ReportLog.h"

namespace tesmora::ui {

void ReportLog::ClearLog() {
    buffer_.clear();
    start_ = 0;
    selStart_ = 0;
    ++revision_;
}

void ReportLog::AppendLog(std::u16string_view line) {
    const std::size_t length = buffer_.size() - start_;
    // With 30,500 visible units start_ advances by 500; the line appended below is not counted.
    if (length > LogKeepChars) {
        start_ += length - LogKeepChars;
    }
    if (start_ > LogKeepChars) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(line);
    buffer_.append(u"\r\n");
    selStart_ = buffer_.size() - start_;
    ++revision_;
}

} // namespace tesmora::ui
