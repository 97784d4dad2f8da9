#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

class LineWriter;

/// Writes one compact JSON document straight into a LineWriter's buffer,
/// value by value, so that neither a long text nor a long list of lines is
/// ever held whole and a value costs no allocation. On a terminal every
/// character beyond ASCII is written as an escape, so that no control
/// character reaches it; elsewhere the text stays readable.
class JsonWriter {
public:
    explicit JsonWriter(LineWriter& out);

    /// Opens an object or an array, `bracket` being '{' or '['.
    void Open(char bracket);
    /// Closes the innermost object or array, `bracket` being '}' or ']'.
    void Close(char bracket);
    /// Starts the member `key` of the open object; its value comes next.
    /// The key is one of our own ASCII names, which need no escape.
    void Key(std::string_view key);

    /// null.
    void Null();
    /// A whole number.
    void Number(std::int64_t number);
    /// A number as the JSON library writes a double, such as 1.0 or 0.75.
    void Number(double number);
    /// A string of our own ASCII words, which need no escape.
    void Word(std::string_view word);
    /// The string that `parts` make, escaped.
    void String(std::span<const std::u16string_view> parts);
    /// The string `text`, escaped.
    void String(std::u16string_view text) {
        String(std::span<const std::u16string_view>(&text, 1));
    }
    /// A string that Quoted() made.
    void Quoted(std::string_view quoted);
    /// An array of `numbers`.
    void Numbers(std::span<const std::uint32_t> numbers);

    /// `text` as a JSON string, quotes included, for a value written many times.
    std::string Quote(std::u16string_view text) const;

private:
    void Separate();
    void Escape(std::string& out, std::span<const std::u16string_view> parts) const;

    LineWriter& out_;
    bool asciiOnly_;
    // For each open object or array, whether it has a value yet.
    std::vector<bool> levels_;
    bool afterKey_ = false;
};

} // namespace tesmora
