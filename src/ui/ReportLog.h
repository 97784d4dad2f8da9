#pragma once

#include "check/RunCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesmora::ui {

/// The text of the report box, kept exactly as the box holds it: lines ended
/// by CR LF, bounded by trimming before each append, the caret at the end.
/// It knows nothing of widgets; a view shows it when told to.
class ReportLog final : public ReportSink {
public:
    /// How many characters of earlier text an append keeps.
    static constexpr std::size_t LogKeepChars = 30000;

    /// Empties the text and puts the caret at its start.
    void ClearLog() override;
    /// Keeps the last LogKeepChars characters, adds `line` and CR LF, and puts
    /// the caret at the end.
    void AppendLog(std::u16string_view line) override;

    /// The box's text.
    std::u16string_view Text() const { return std::u16string_view(buffer_).substr(start_); }
    /// The caret's position, in code units from the start of Text().
    std::size_t SelStart() const { return selStart_; }
    /// How many code units are selected after the caret; always 0 here.
    std::size_t SelLength() const { return 0; }
    /// Changes with every ClearLog and AppendLog, so that a view can tell
    /// whether it is out of date.
    std::uint64_t Revision() const { return revision_; }

private:
    // The trimmed-off head stays in buffer_ until it outweighs the kept text:
    // an append then costs the length of its line, not a copy of 30,000
    // characters, while memory stays bounded by about twice LogKeepChars.
    std::u16string buffer_;
    std::size_t start_ = 0;
    std::size_t selStart_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace tesmora::ui
