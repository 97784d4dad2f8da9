// The programs' resources, read from the built programs by the system's own
// resource and version calls: the icon at every size, the manifest's
// settings and the version resource.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// A program loaded as data, for its resources.
class ProgramResources {
public:
    // Maps the file as data and image resources, so none of its code runs and its imports are not
    // loaded. A failed load leaves module_ null, which Loaded() reports; the tests assert Loaded()
    // before they ask for any bytes.
    explicit ProgramResources(const wchar_t* path)
        : module_(LoadLibraryExW(path, nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    // Frees the module only when the load succeeded.
    ~ProgramResources() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // The object owns the module handle; a copy would free the same handle a second time.
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    /// The bytes of resource `id` of `type`; empty when there is none.
    std::string Bytes(const wchar_t* type, WORD id) const {
        // With a null module the system searches the running test program instead, so a caller
        // must check Loaded() first.
        const HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) {
            return {};
        }
        // The pointer leads into the mapped module, so the bytes are copied out and stay valid
        // after the module is freed.
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }

private:
    HMODULE module_;
};

/// A string of the version resource, in US English and Unicode.
std::wstring VersionString(const wchar_t* path, const wchar_t* name) {
    DWORD ignored = 0;
    // The size is 0 when the file is missing or has no version resource; the block is then empty
    // and the result an empty string.
    std::vector<char> block(GetFileVersionInfoSizeW(path, &ignored));
    if (block.empty() ||
        !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) {
        return {};
    }
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) {
        return {};
    }
    // `value` points into `block`, so the string is copied before the block goes.
    return std::wstring(static_cast<const wchar_t*>(value));
}

// The group-icon resource: a header, then one 14-byte entry for each image.
#pragma pack(push, 1)
struct IconDirectoryEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // The number of the RT_ICON resource that holds the image. The fields add up to 14 bytes;
    // without the packing the DWORD's alignment would pad the struct to 16, and every entry after
    // the first would be read from the wrong place.
    WORD id;
};
#pragma pack(pop)

struct ProgramRow {
    const char* name;
    const wchar_t* path;
    const wchar_t* description;
};

const ProgramRow Programs[] = {
    {"tesmora", TESMORA_WINDOW_PROGRAM, L"Tesmora language file checker"},
    {"tesmora-check", TESMORA_CHECK_PROGRAM, L"Tesmora language file checker for the command line"},
};

TEST(ProgramResourcesTest, EachProgramHasItsIconAtEverySize) {
    for (const auto& row : Programs) {
        SCOPED_TRACE(row.name);
        const ProgramResources program(row.path);
        ASSERT_TRUE(program.Loaded());
        const std::string group = program.Bytes(RT_GROUP_ICON, 1);
        ASSERT_GE(group.size(), 6u) << "no icon 1, which the window loads";
        // The count is the last of the header's three WORDs, at offset 4, which the size check
        // above makes readable.
        const auto count = *reinterpret_cast<const WORD*>(group.data() + 4);
        // Five images give 6 + 5 * 14 = 76 bytes.
        ASSERT_EQ(group.size(), 6u + count * sizeof(IconDirectoryEntry));
        std::vector<int> sizes;
        for (WORD i = 0; i < count; ++i) {
            IconDirectoryEntry entry;
            // Copied rather than cast, as entries start at offsets such as 6 and 20, where a DWORD
            // need not be aligned.
            std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
            sizes.push_back(entry.width == 0 ? 256 : entry.width);
            EXPECT_EQ(entry.bitCount, 32) << "with an alpha channel";
            EXPECT_FALSE(program.Bytes(RT_ICON, entry.id).empty());
        }
        // The order of the images counts too, from smallest to largest.
        EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
    }
}

TEST(ProgramResourcesTest, EachProgramCarriesTheManifest) {
    for (const auto& row : Programs) {
        SCOPED_TRACE(row.name);
        const ProgramResources program(row.path);
        ASSERT_TRUE(program.Loaded());
        const std::string manifest = program.Bytes(RT_MANIFEST, 1);
        // The settings are matched as raw text, so a change of spacing or attribute order in the
        // manifest fails here even if its meaning stays the same.
        for (const char* setting :
             {"<activeCodePage "
              "xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8<",
              "<dpiAwareness "
              "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2",
              "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""}) {
            EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
        }
    }
}

TEST(ProgramResourcesTest, EachProgramNamesItselfInItsVersion) {
    for (const auto& row : Programs) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VersionString(row.path, L"ProductName"), L"Tesmora");
        EXPECT_EQ(VersionString(row.path, L"ProductVersion"), TESMORA_VERSION);
        EXPECT_EQ(VersionString(row.path, L"FileDescription"), row.description);
        const std::wstring file = row.path;
        // Without a separator, npos + 1 wraps round to 0 and the whole path is taken as the file
        // name.
        EXPECT_EQ(VersionString(row.path, L"OriginalFilename"),
                  file.substr(file.find_last_of(L"\\/") + 1));
    }
}

} // namespace
