#include "app/tesmora-check/CheckCommand.h"

#include "app/tesmora-check/Version.h"
#include "check/RunCheck.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <vector>

namespace tesmora {
namespace {

constexpr std::string_view ProgramName = "tesmora-check";
constexpr std::size_t FlushThreshold = 0x10000;

constexpr std::string_view UsageText =
    "Usage: tesmora-check REFERENCE FILE [FILE...]\n"
    "Checks each Ombrix language FILE against the REFERENCE language file and\n"
    "writes one report per FILE to standard output, the reports separated by an\n"
    "empty line.\n"
    "\n"
    "Options:\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options: every later argument is a file\n"
    "\n"
    "Exit status:\n"
    "  0   no report has an error or a warning\n"
    "  1   a report has an error or a warning\n"
    "  2   a file is missing or cannot be read (the other files are still checked)\n"
    "  64  wrong usage\n"
    "  74  the report could not be written\n";

// Writes each report line as UTF-8 with an LF, and notes whether any line is
// a finding. Output goes out in blocks, so a huge report never piles up.
class StreamSink : public ReportSink {
public:
    explicit StreamSink(OutputStream& out) : out_(out), escape_(out.IsTerminal()) {}
    StreamSink(const StreamSink&) = delete;
    StreamSink& operator=(const StreamSink&) = delete;
    ~StreamSink() override { Flush(); }

    void ClearLog() override {
        if (reports_ > 0) {
            buffer_.push_back('\n');
        }
        ++reports_;
    }

    void AppendLog(std::u16string_view line) override {
        if (line.starts_with(u"Error : ") || line.starts_with(u"Warning : ")) {
            findings_ = true;
        }
        const std::string utf8 = text::ToUtf8(line);
        buffer_.append(escape_ ? CheckCommand::EscapeControls(utf8) : utf8);
        buffer_.push_back('\n');
        if (buffer_.size() >= FlushThreshold) {
            Flush();
        }
    }

    void Flush() {
        out_.Write(buffer_);
        buffer_.clear();
    }

    bool Findings() const { return findings_; }

private:
    OutputStream& out_;
    bool escape_;
    std::string buffer_;
    int reports_ = 0;
    bool findings_ = false;
};

std::u16string MissingReason(std::u16string_view path) {
    return mMisc::FolderExists(path) ? u"is a folder" : u"no such file";
}

} // namespace

CheckCommand::CheckCommand(OutputStream& out, OutputStream& err) : out_(out), err_(err) {}

std::string CheckCommand::EscapeControls(std::string_view utf8) {
    constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            out.append("\\x").push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0xF]);
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: terminals read some of these as escape sequences too.
            const auto low = static_cast<unsigned char>(utf8[i + 1]);
            out.append("\\u00").push_back(Hex[low >> 4]);
            out.push_back(Hex[low & 0xF]);
            ++i;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    return out;
}

void CheckCommand::WriteOut(std::string_view bytes) {
    out_.Write(bytes);
}

void CheckCommand::WriteErr(std::string_view bytes) {
    // Keep the two streams in order when they share a terminal.
    out_.Flush();
    err_.Write(bytes);
    err_.Flush();
}

void CheckCommand::Message(std::string_view path, std::u16string_view reason) {
    std::string line(ProgramName);
    line.append(": ")
        .append(err_.IsTerminal() ? EscapeControls(path) : std::string(path))
        .append(": ")
        .append(text::ToUtf8(reason))
        .push_back('\n');
    WriteErr(line);
}

int CheckCommand::Run(std::span<const std::string_view> args) {
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            WriteOut(UsageText);
            return out_.Flush() ? ExitClean : ExitOutputError;
        } else if (arg == "--version") {
            WriteOut(std::string(ProgramName) + " " + std::string(TesmoraVersion) + "\n");
            return out_.Flush() ? ExitClean : ExitOutputError;
        } else {
            std::string escaped = err_.IsTerminal() ? EscapeControls(arg) : std::string(arg);
            WriteErr(std::string(ProgramName) + ": unknown option '" + escaped + "'\n");
            WriteErr(UsageText);
            return ExitUsage;
        }
    }
    if (operands.size() < 2) {
        WriteErr(std::string(ProgramName) + ": a reference file and at least one file to check " +
                 "are needed\n");
        WriteErr(UsageText);
        return ExitUsage;
    }

    const std::u16string reference = text::FromUtf8(operands[0]);
    StreamSink sink(out_);
    bool unreadable = false;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::u16string checked = text::FromUtf8(operands[i]);
        const CheckResult result = RunCheck(reference, checked, sink);
        sink.Flush();
        if (result.outcome == CheckOutcome::Completed) {
            continue;
        }
        unreadable = true;
        switch (result.outcome) {
        case CheckOutcome::ReferenceMissing:
            Message(operands[0], MissingReason(reference));
            break;
        case CheckOutcome::ReferenceUnreadable:
            Message(operands[0], result.reason);
            break;
        case CheckOutcome::CheckedMissing:
            Message(operands[i], MissingReason(checked));
            break;
        case CheckOutcome::CheckedUnreadable:
            Message(operands[i], result.reason);
            break;
        case CheckOutcome::Completed:
            break;
        }
        // Without a reference no file can be checked.
        if (result.outcome == CheckOutcome::ReferenceMissing ||
            result.outcome == CheckOutcome::ReferenceUnreadable) {
            break;
        }
    }
    if (!out_.Flush()) {
        WriteErr(std::string(ProgramName) + ": cannot write the report\n");
        return ExitOutputError;
    }
    if (unreadable) {
        return ExitUnreadable;
    }
    return sink.Findings() ? ExitFindings : ExitClean;
}

} // namespace tesmora
