#pragma once

// How the tests' Windows children get their arguments. Only the test
// programs' win32/ sources include this, after <windows.h>.

#include <windows.h>

#include <string>
#include <vector>

namespace tesmora::test {

/// `utf8` as UTF-16, for the wide calls.
inline std::wstring WideOf(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

/// `argv` as one command line, each argument quoted the way the C run time
/// splits the line again: backslashes count only before a quote.
inline std::wstring CommandLineOf(const std::vector<std::string>& argv) {
    std::wstring line;
    for (const std::string& utf8 : argv) {
        const std::wstring arg = WideOf(utf8);
        if (!line.empty()) {
            line.push_back(L' ');
        }
        if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
            line += arg;
            continue;
        }
        line.push_back(L'"');
        std::size_t backslashes = 0;
        for (const wchar_t c : arg) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line.push_back(c);
        }
        line.append(backslashes * 2, L'\\');
        line.push_back(L'"');
    }
    return line;
}

} // namespace tesmora::test
