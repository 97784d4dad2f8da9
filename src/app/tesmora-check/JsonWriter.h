#pragma once

#include "model/LineList.h"
#include "model/TextView.h"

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

    /// A whole number.
    void Number(std::int64_t number);
    /// A number as the JSON library writes a double, such as 1.0 or 0.75.
    void Number(double number);
    /// A string of our own ASCII words, which need no escape.
    void Word(std::string_view word);
    /// The string that `parts` make, escaped.
    void String(std::span<const std::u16string_view> parts);
    /// The string that `parts` make, escaped, an undecoded one a piece at a time.
    void String(std::span<const TextView> parts);
    /// The string `text`, escaped.
    void String(std::u16string_view text) {
        String(std::span<const std::u16string_view>(&text, 1));
    }
    /// The string `text`, escaped, an undecoded one a piece at a time.
    void String(const TextView& text) { String(std::span<const TextView>(&text, 1)); }
    /// A string that Quoted() made.
    void Quoted(std::string_view quoted);
    /// `text` as a JSON string, quotes included, for a value written many times.
    std::string Quote(std::u16string_view text) const;

    /// The most bytes that a unit of a string takes: "\uXXXX".
    static constexpr std::size_t MaxBytesPerUnit = 6;
    /// The most bytes that a number of Numbers() takes, its comma included.
    static constexpr std::size_t MaxBytesPerNumber = 21;

    /// Makes a value: in room made for it at once (`InRoom`), where a small
    /// value costs a few stores, or else piece by piece, handing the buffer on
    /// as it fills, for a value too long to make room for.
    template <bool InRoom> class Maker {
    public:
        /// Bytes of our own, written as they are.
        void Raw(std::string_view bytes);
        /// A whole number.
        void Number(std::int64_t number);
        /// The string that `parts` make, quoted and escaped.
        void String(std::span<const std::u16string_view> parts);
        /// The same, for parts that may be undecoded.
        void String(std::span<const TextView> parts);
        /// The string `text`, quoted and escaped.
        void String(std::u16string_view text) {
            String(std::span<const std::u16string_view>(&text, 1));
        }
        /// The same, for a text that may be undecoded.
        void String(const TextView& text) { String(std::span<const TextView>(&text, 1)); }
        /// An array of `numbers`.
        void Numbers(const LineList& numbers);

    private:
        friend class JsonWriter;
        Maker(JsonWriter& json, char* to) : json_(json), to_(to) {}
        template <typename Part> void Strings(std::span<const Part> parts);
        JsonWriter& json_;
        char* to_; // the room's next byte; null when streamed
    };
    using Direct = Maker<true>;
    using Streamed = Maker<false>;

    /// Writes the value that `make` makes through the writer it is handed,
    /// a Direct one when the value takes at most `bound` bytes and that is
    /// small, a Streamed one otherwise. `make` calls the same members on
    /// either.
    template <typename Make> void Value(std::size_t bound, const Make& make) {
        Separate();
        if (bound <= DirectBound) {
            char* const room = Reserve(bound);
            Direct direct(*this, room);
            make(direct);
            Commit(direct.to_, room + bound);
        } else {
            Streamed streamed(*this, nullptr);
            make(streamed);
            Commit(nullptr, nullptr);
        }
    }

private:
    // How many units of a long string go into the buffer before it may be
    // handed on, so that a long text never piles up whole; and the largest
    // value that is made in room made for it at once.
    static constexpr std::size_t UnitsPerHandOver = 0x1000;
    static constexpr std::size_t DirectBound = 0x4000;

    void Separate();
    char* Reserve(std::size_t bytes);
    // Ends a value: `end` is where a Direct one ended and `limit` the end of
    // its room, both null for a Streamed one.
    void Commit(char* end, const char* limit);
    template <typename Part> void Strings(std::span<const Part> parts);
    template <typename Part> void Escape(std::string& out, std::span<const Part> parts) const;

    LineWriter& out_;
    bool asciiOnly_;
    // For each open object or array, whether it has a value yet.
    std::vector<char> levels_;
    bool afterKey_ = false;
};

extern template class JsonWriter::Maker<true>;
extern template class JsonWriter::Maker<false>;

} // namespace tesmora
