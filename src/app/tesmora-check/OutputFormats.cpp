/*
 * Keeps the table that ties each output format's name to the function that makes its output, and
 * looks a format up in it.
 */
#include "app/tesmora-check/CheckOutput.h"

#include <algorithm>

namespace tesmora {
namespace {

constexpr OutputFormatInfo Formats[] = {
    {"text", "", "the reports", MakeTextOutput},
    {"json", "", "one document for the run", MakeJsonOutput},
    {"gnu", "", "FILE:LINE: error: MESSAGE lines", MakeGnuOutput},
    {"summary", "summary", "one table of every file's figures", MakeSummaryOutput},
};

} // namespace

std::span<const OutputFormatInfo> OutputFormats() {
    return Formats;
}

// The match is exact and case-sensitive. The result points into the static table, so the caller
// never frees it; null means an unknown name.
const OutputFormatInfo* FindOutputFormat(std::string_view name) {
    const auto found = std::find_if(std::begin(Formats), std::end(Formats),
                                    [&](const OutputFormatInfo& f) { return f.name == name; });
    return found == std::end(Formats) ? nullptr : found;
}

} // namespace tesmora
