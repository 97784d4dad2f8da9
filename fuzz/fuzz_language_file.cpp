// Feeds arbitrary bytes to the language file store, from memory and from a
// real file, and to the check run in both roles, and checks what must always
// hold of the result.
#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace tesmora;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class CheckingSink : public ReportSink {
public:
    void ClearLog() override { lines_ = 0; }
    void AppendLog(std::u16string_view line) override {
        Require(line.find_first_of(u"\r\n") == std::u16string_view::npos);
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
    }
    Require(store.MetadataCount() >= 1);
    Require(store.GetMetadata(store.MetadataCount() - 1).Key == u"file");
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < store.IgnoredLineCount(); ++i) {
        const IgnoredLine line = store.GetIgnoredLine(i);
        Require(line.LineNumber > previous);
        Require(line.Text.find_first_of(u"\r\n") == std::u16string_view::npos);
        previous = line.LineNumber;
    }
}

struct Workspace {
    std::string folder;
    std::u16string reference;
    std::u16string input;

    Workspace() {
        std::string pattern = "/tmp/tesmora-fuzz-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr);
        folder = pattern;
        std::ofstream(folder + "/reference.lng", std::ios::binary)
            << "language = English\r\ntranslator = T\r\nversion = 2.4\r\ndate = 2024\r\n"
               "1 = Open %s\r\n2 = Close\r\n3 = 100%\r\n512 = Last\r\n";
        reference = text::FromUtf8(folder + "/reference.lng");
        input = text::FromUtf8(folder + "/input.lng");
    }
    ~Workspace() {
        ::unlink((folder + "/reference.lng").c_str());
        ::unlink((folder + "/input.lng").c_str());
        ::rmdir(folder.c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    cTranslationCompare fromMemory;
    Require(fromMemory.LoadFromBytes(bytes, u"dir/input.lng"));
    CheckStore(fromMemory);
    Require(fromMemory.GetTransMetadata(u"file") == u"input.lng");

    {
        std::ofstream out(text::ToUtf8(workspace.input), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    cTranslationCompare fromFile;
    Require(fromFile.LoadTranslations(workspace.input));
    CheckStore(fromFile);
    Require(fromFile.IgnoredLineCount() == fromMemory.IgnoredLineCount());
    Require(fromFile.MetadataCount() == fromMemory.MetadataCount());
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        Require(fromFile.GetTranslation(n) == fromMemory.GetTranslation(n));
    }

    CheckingSink sink;
    Require(RunCheck(workspace.reference, workspace.input, sink).outcome ==
            CheckOutcome::Completed);
    Require(sink.Lines() >= 18 + fromFile.IgnoredLineCount());
    Require(RunCheck(workspace.input, workspace.reference, sink).outcome ==
            CheckOutcome::Completed);
    return 0;
}
