/*
 * Picks the text a paste inserts, returned as a view into the caller's strings, which must outlive
 * it.
 */
#include "ui/PathPaste.h"

namespace tesmora::ui {

std::u16string_view FirstLine(std::u16string_view text) {
    // Without a line end the search gives npos, and substr keeps everything.
    return text.substr(0, text.find_first_of(u"\r\n"));
}

std::optional<std::u16string_view> PathToPaste(std::u16string_view firstFile,
                                               std::u16string_view text) {
    if (!firstFile.empty()) {
        return firstFile;
    }
    const std::u16string_view line = FirstLine(text);
    if (line.empty()) {
        return std::nullopt;
    }
    return line;
}

} // namespace tesmora::ui
