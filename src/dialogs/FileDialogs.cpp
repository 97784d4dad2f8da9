#include "dialogs/FilterList.h"
#include "dialogs/FlagWord.h"
#include "dialogs/cCommonDialog.h"
#include "platform/FileDialogRecords.h"
#include "platform/NarrowText.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace tesmora {
namespace {

using namespace platform;

// The capacity of the file and title buffers, closing NUL included. It counts
// bytes of the narrow code page, as the narrow records do.
constexpr DWORD FileBufferSize = 260;

// Flags that would hand the dialog code of ours to run; the wrapper has none.
constexpr DWORD HookAndTemplateFlags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;

// A buffer of FileBufferSize bytes that starts with `text`, padded with NULs,
// plus the NUL that always follows it.
std::string MakeFileBuffer(std::u16string_view text, const char* what) {
    std::string buffer = ToNarrow(text);
    if (buffer.size() > FileBufferSize) {
        throw std::invalid_argument(std::string(what) + " is too long for the file dialog");
    }
    buffer.resize(FileBufferSize + 1, '\0');
    return buffer;
}

// An empty text gives the dialog no value, so that its own default applies.
LPCSTR OptionalText(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

DWORD FlagWord(const OpenFileNameArgs& args) {
    return detail::FlagWord(0,
                            {
                                {args.FileMustExist, OFN_FILEMUSTEXIST},
                                {args.MultiSelect, OFN_ALLOWMULTISELECT},
                                {args.ReadOnly, OFN_READONLY},
                                {args.HideReadOnly, OFN_HIDEREADONLY},
                            },
                            args.Flags, HookAndTemplateFlags);
}

DWORD FlagWord(const SaveFileNameArgs& args) {
    return detail::FlagWord(OFN_HIDEREADONLY, {{args.OverWritePrompt, OFN_OVERWRITEPROMPT}},
                            args.Flags, HookAndTemplateFlags);
}

} // namespace

template <typename Args> bool cCommonDialog::RunFileDialog(Args& args) {
    constexpr bool isOpen = std::is_same_v<Args, OpenFileNameArgs>;
    ClearStatus();

    OPENFILENAMEA request{};
    request.Flags = FlagWord(args);
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    if (args.Owner != -1) {
        request.hwndOwner = args.Owner;
    }
    const std::string initDir = ToNarrow(args.InitDir);
    const std::string dlgTitle = ToNarrow(args.DlgTitle);
    const std::string defaultExt = ToNarrow(args.DefaultExt);
    request.lpstrInitialDir = OptionalText(initDir);
    request.lpstrTitle = OptionalText(dlgTitle);
    request.lpstrDefExt = OptionalText(defaultExt);

    const std::u16string filterList = detail::BuildFilterList(args.Filter);
    const std::string filterBytes = ToNarrow(filterList);
    request.lpstrFilter = filterBytes.c_str();
    request.nFilterIndex = static_cast<DWORD>(args.FilterIndex);

    std::string fileBuffer = MakeFileBuffer(args.Filename, "Filename");
    std::string titleBuffer = MakeFileBuffer(args.FileTitle, "FileTitle");
    request.lpstrFile = fileBuffer.data();
    request.nMaxFile = FileBufferSize;
    request.lpstrFileTitle = titleBuffer.data();
    request.nMaxFileTitle = FileBufferSize;

    const BOOL result =
        isOpen ? platform_.GetOpenFileNameA(request) : platform_.GetSaveFileNameA(request);
    if (TakeResult(result)) {
        // Read our own buffers, not the record's pointers, which the dialog
        // had in its hands.
        std::u16string filename = detail::TrimAtNul(FromNarrow(fileBuffer));
        std::u16string fileTitle = detail::TrimAtNul(FromNarrow(titleBuffer));
        const auto filterIndex = static_cast<std::int32_t>(request.nFilterIndex);
        std::u16string filter = detail::PickFilterPattern(filterList, filterIndex);
        args.Filename = std::move(filename);
        args.FileTitle = std::move(fileTitle);
        args.Flags = static_cast<std::int32_t>(request.Flags);
        args.FilterIndex = filterIndex;
        args.Filter = std::move(filter);
        if constexpr (isOpen) {
            if ((request.Flags & OFN_READONLY) != 0) {
                args.ReadOnly = true;
            }
        }
        return true;
    }

    args.Filename.clear();
    args.FileTitle.clear();
    args.Filter.clear();
    args.Flags = 0;
    args.FilterIndex = isOpen ? -1 : 0;
    return false;
}

bool cCommonDialog::VBGetOpenFileName(OpenFileNameArgs& args) {
    return RunFileDialog(args);
}

bool cCommonDialog::VBGetSaveFileName(SaveFileNameArgs& args) {
    return RunFileDialog(args);
}

std::u16string cCommonDialog::VBGetFileTitle(std::u16string& sFile) {
    const std::string file = ToNarrow(sFile);
    std::string title(FileBufferSize, '\0');
    const SHORT result =
        platform_.GetFileTitleA(file.c_str(), title.data(), static_cast<WORD>(FileBufferSize));
    sFile = FromNarrow(file);
    if (result != 0) {
        return {};
    }
    return detail::TrimAtNul(FromNarrow(title));
}

} // namespace tesmora
