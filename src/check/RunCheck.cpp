#include "check/RunCheck.h"

#include "model/cTranslationCompare.h"
#include "util/mMisc.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tesmora {
namespace {

constexpr std::u16string_view Quote = u"\"";

// Hands each report line to the sink as the parts it is made of; only the
// numbers are written out here, the texts are passed as they are stored.
class ReportWriter {
public:
    explicit ReportWriter(ReportSink& sink) : sink_(sink) {
        parts_.reserve(16);
        numbers_.reserve(NumberRoom);
        line_.reserve(JoinedRoom);
    }

    ReportWriter& operator<<(std::u16string_view part) {
        parts_.push_back(part);
        return *this;
    }
    ReportWriter& operator<<(std::int64_t number) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        (void)error; // 24 places hold any 64-bit value
        // The room is never outgrown, so the parts already taken stay valid.
        const std::size_t begin = numbers_.size();
        if (begin + static_cast<std::size_t>(end - digits) > NumberRoom) {
            std::abort();
        }
        for (const char* p = digits; p != end; ++p) {
            numbers_.push_back(static_cast<char16_t>(*p));
        }
        parts_.push_back(std::u16string_view(numbers_).substr(begin));
        return *this;
    }
    /// Sends the line built so far and starts the next one: joined in one
    /// reused buffer when it is short, as its parts when it is long.
    void End() {
        std::size_t length = 0;
        for (const std::u16string_view part : parts_) {
            length += part.size();
        }
        if (length <= JoinedRoom) {
            line_.clear();
            for (const std::u16string_view part : parts_) {
                line_.append(part);
            }
            sink_.AppendLog(line_);
        } else {
            sink_.AppendLogParts(parts_);
        }
        parts_.clear();
        numbers_.clear();
    }
    /// Sends one finished line.
    void Line(std::u16string_view line) {
        *this << line;
        End();
    }

private:
    // A line holds at most three numbers of at most 20 digits.
    static constexpr std::size_t NumberRoom = 0x80;
    static constexpr std::size_t JoinedRoom = 0x1000;

    ReportSink& sink_;
    std::vector<std::u16string_view> parts_;
    std::u16string numbers_;
    std::u16string line_;
};

void WriteFileHeader(ReportWriter& out, std::u16string_view label, std::u16string_view path,
                     const cTranslationCompare& store) {
    (out << label << path).End();
    (out << u"   - Language : " << store.GetTransMetadata(u"language")).End();
    (out << u"   - Translator : " << store.GetTransMetadata(u"translator")).End();
    (out << u"   - Version : " << store.GetTransMetadata(u"version")).End();
    (out << u"   - Date : " << store.GetTransMetadata(u"date")).End();
}

void WriteMetadataChecks(ReportWriter& out, const cTranslationCompare& reference,
                         const cTranslationCompare& checked) {
    const std::u16string_view version = checked.GetTransMetadata(u"version");
    struct Piece {
        std::u16string_view severity;
        std::u16string_view name;
    };
    constexpr Piece Pieces[] = {
        {u"Error : ", u"language"},
        {u"Error : ", u"version"},
        {u"Warning : ", u"translator"},
        {u"Warning : ", u"date"},
    };
    for (const Piece& piece : Pieces) {
        if (checked.GetTransMetadata(piece.name).empty()) {
            (out << piece.severity << Quote << piece.name << Quote << u" metadata piece is not set")
                .End();
        }
    }
    if (version != reference.GetTransMetadata(u"version")) {
        out.Line(u"Error : The language file does not apply to the same version of Ombrix as "
                 u"the reference file !");
    }
}

void WriteIgnoredLines(ReportWriter& out, const cTranslationCompare& checked) {
    for (std::size_t i = 0; i < checked.IgnoredLineCount(); ++i) {
        const IgnoredLine ignored = checked.GetIgnoredLine(i);
        (out << u"Warning : Line " << std::int64_t{ignored.LineNumber} << u" is ignored ("
             << ignored.Text << u")")
            .End();
    }
}

void WriteTextChecks(ReportWriter& out, const cTranslationCompare& reference,
                     const cTranslationCompare& checked) {
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const std::u16string_view c = checked.GetTranslation(n);
        const std::u16string_view r = reference.GetTranslation(n);
        const std::int64_t k = checked.GetTranslationNb(n);
        if (!c.empty() && r.empty()) {
            (out << u"Warning : Text #" << std::int64_t{n} << u" (" << c
                 << u") should not be defined !")
                .End();
        } else if (k > 1) {
            (out << u"Error : Text #" << std::int64_t{n} << u" is defined " << k
                 << u" times! Only the last value will be used (" << c
                 << u"). The value in the reference file is " << Quote << r << Quote)
                .End();
        } else if (c.empty() && !r.empty()) {
            (out << u"Error : Text #" << std::int64_t{n}
                 << u" is not defined ! Its value in the reference file is " << Quote << r << Quote)
                .End();
        } else {
            const std::int64_t expected = mMisc::CountOccurrences(u"%", r);
            const std::int64_t found = mMisc::CountOccurrences(u"%", c);
            if (expected != found) {
                (out << u"Error : Text #" << std::int64_t{n}
                     << u" does not have the right number of variables (%something). There "
                        u"should be "
                     << expected << u" but there is " << found)
                    .End();
            }
        }
    }
}

} // namespace

void ReportSink::AppendLogParts(std::span<const std::u16string_view> parts) {
    std::u16string line;
    for (const std::u16string_view part : parts) {
        line.append(part);
    }
    AppendLog(line);
}

CheckResult RunCheck(std::u16string_view referencePath, std::u16string_view checkedPath,
                     ReportSink& sink) {
    if (!mMisc::FileExists(referencePath)) {
        return {CheckOutcome::ReferenceMissing, {}};
    }
    if (!mMisc::FileExists(checkedPath)) {
        return {CheckOutcome::CheckedMissing, {}};
    }
    cTranslationCompare reference;
    // Only the checked file's ignored lines are reported.
    reference.KeepIgnoredLines(false);
    if (!reference.LoadTranslations(referencePath)) {
        return {CheckOutcome::ReferenceUnreadable, reference.LoadFailure()};
    }
    cTranslationCompare checked;
    if (!checked.LoadTranslations(checkedPath)) {
        return {CheckOutcome::CheckedUnreadable, checked.LoadFailure()};
    }

    sink.ClearLog();
    ReportWriter out(sink);
    out.Line(u"> Ombrix Language file checker V0.1");
    out.Line(u"");
    WriteFileHeader(out, u"Reference file : ", referencePath, reference);
    out.Line(u"");
    WriteFileHeader(out, u"File to check : ", checkedPath, checked);
    out.Line(u"");
    out.Line(u"Checking ...");
    out.Line(u"");
    WriteMetadataChecks(out, reference, checked);
    WriteIgnoredLines(out, checked);
    WriteTextChecks(out, reference, checked);
    out.Line(u"");
    out.Line(u"Check completed ! If you had no error and no warning then the language file "
             u"checked is correct !");
    return {CheckOutcome::Completed, {}};
}

} // namespace tesmora
