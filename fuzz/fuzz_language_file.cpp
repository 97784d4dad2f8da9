// Feeds arbitrary bytes to the language file store, as the file to check and
// as the reference, and checks what must always hold of the store and of the
// report. Everything runs from memory: reading a real file is the reader's
// own tests' business, and writing one for each input would be most of the cost.
#include "check/Finding.h"
#include "check/ReportText.h"
#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace tesmora;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

constexpr std::string_view FixedFile = "language = English\r\ntranslator = T\r\nversion = 2.4\r\n"
                                       "date = 2024\r\n1 = Open %s\r\n2 = Close\r\n3 = 100%\r\n"
                                       "512 = Last\r\n";

bool HoldsLineEnd(std::u16string_view text) {
    for (const char16_t c : text) {
        if (c == u'\r' || c == u'\n') {
            return true;
        }
    }
    return false;
}

// The decoders never make a lone surrogate and the split never cuts a pair.
bool HoldsLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

class CheckingSink : public ReportSink {
public:
    void ClearLog() override { lines_ = 0; }
    void AppendLog(std::u16string_view line) override {
        Require(!HoldsLineEnd(line));
        ++lines_;
    }
    std::size_t Lines() const { return lines_; }

private:
    std::size_t lines_ = 0;
};

void CheckStore(const cTranslationCompare& store) {
    Require(store.TransLoaded);
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const std::int16_t count = store.GetTranslationNb(n);
        Require(count >= 0);
        Require(count > 0 || store.GetTranslation(n).empty());
        Require((count > 0) == (store.GetTranslationLine(n) != 0));
        Require(!HoldsLoneSurrogate(store.GetTranslation(n)));
    }
    // Each entry is read again from the mark before it, so only the first few;
    // a lookup by name finds the last of them with that name, whatever its
    // characters, unless a later entry has it too.
    std::vector<MetadataEntry> entries;
    std::vector<std::uint32_t> entryLines;
    for (std::size_t i = 0; i + 1 < store.MetadataCount() && i < 64; ++i) {
        entries.push_back(store.GetMetadata(i));
        entryLines.push_back(store.GetMetadataLine(i));
        Require(!HoldsLoneSurrogate(entries.back().Key) &&
                !HoldsLoneSurrogate(entries.back().Value));
    }
    const bool allEntries = entries.size() + 1 == store.MetadataCount();
    for (std::size_t i = 0; allEntries && i < entries.size() && i < 16; ++i) {
        std::size_t last = i;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            last = entries[j].Key == entries[i].Key ? j : last;
        }
        Require(entries[i].Key == u"file" ||
                store.GetTransMetadata(entries[i].Key) == entries[last].Value);
        Require(entries[i].Key == u"file" ||
                store.GetTransMetadataLine(entries[i].Key) == entryLines[last]);
    }
    Require(store.MetadataCount() >= 1);
    Require(store.GetMetadata(store.MetadataCount() - 1).Key == u"file");
    Require(store.GetTransMetadata(u"file") == u"input.lng");
    // The walk in file order finds the lines that the lookups by index find;
    // each lookup reads on from a mark, so only some of them are compared.
    std::uint32_t previous = 0;
    std::size_t visited = 0;
    store.VisitIgnoredLines([&](const IgnoredLine& line) {
        Require(visited < store.IgnoredLineCount());
        Require(line.LineNumber > previous);
        Require(!line.Text.empty());
        Require(!HoldsLineEnd(line.Text));
        previous = line.LineNumber;
        if (visited < 130 || visited % 61 == 0) {
            const IgnoredLine same = store.GetIgnoredLine(visited);
            Require(line.LineNumber == same.LineNumber && line.Text == same.Text);
        }
        ++visited;
    });
    Require(visited == store.IgnoredLineCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cTranslationCompare fixed = [] {
        cTranslationCompare store;
        Require(store.LoadFromBytes(FixedFile, u"fixed.lng"));
        return store;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    cTranslationCompare checked;
    Require(checked.LoadFromBytes(bytes, u"dir/input.lng"));
    CheckStore(checked);
    CheckingSink sink;
    WriteReport(u"fixed.lng", fixed, u"dir/input.lng", checked, sink);
    Require(sink.Lines() >= 18 + checked.IgnoredLineCount());
    const CheckStats stats = CountFindings(fixed, checked);
    Require(static_cast<std::size_t>(stats.Count(FindingKind::IgnoredLine)) ==
            checked.IgnoredLineCount());

    // As the reference, the same bytes give the same texts and keep no ignored lines.
    cTranslationCompare reference;
    reference.KeepIgnoredLines(false);
    Require(reference.LoadFromBytes(bytes, u"input.lng"));
    Require(reference.IgnoredLineCount() == 0);
    Require(reference.MetadataCount() == checked.MetadataCount());
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        Require(reference.GetTranslation(n) == checked.GetTranslation(n));
    }
    WriteReport(u"input.lng", reference, u"fixed.lng", fixed, sink);
    return 0;
}
