#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The request records of the colour and font dialogs and their flags, with
/// the member names, order and values the platform publishes.
namespace tesmora::platform {

/// The hook procedures the records can name. Tesmora never installs one.
using LPCCHOOKPROC = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);
using LPCFHOOKPROC = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);

// The dialog requests have the system's layout (see WinTypes.h), so that the
// Windows build hands them over unchanged. The font description has
// the natural layout everywhere, as the system's has.
TESMORA_BEGIN_REQUEST_LAYOUT

/// The colour dialog's request.
struct CHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    /// 16 custom colours, read and edited in place by the dialog.
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};

TESMORA_END_REQUEST_LAYOUT

// The system's 32-bit layout where pointers are 4 bytes wide, the natural one
// where they are 8.
static_assert(offsetof(CHOOSECOLORA, hwndOwner) == OnPointerSize(4, 4));
static_assert(offsetof(CHOOSECOLORA, hInstance) == OnPointerSize(8, 8));
static_assert(offsetof(CHOOSECOLORA, rgbResult) == OnPointerSize(12, 12));
static_assert(offsetof(CHOOSECOLORA, lpCustColors) == OnPointerSize(16, 16));
static_assert(offsetof(CHOOSECOLORA, Flags) == OnPointerSize(20, 24));
static_assert(offsetof(CHOOSECOLORA, lCustData) == OnPointerSize(24, 28));
static_assert(offsetof(CHOOSECOLORA, lpfnHook) == OnPointerSize(28, 32));
static_assert(offsetof(CHOOSECOLORA, lpTemplateName) == OnPointerSize(32, 40));
static_assert(sizeof(CHOOSECOLORA) == OnPointerSize(36, 48));

/// The size the colour dialog's request announces in `lStructSize`.
inline constexpr DWORD ChooseColorRecordSize = 36;
static_assert(PointerSize != 4 || sizeof(CHOOSECOLORA) == ChooseColorRecordSize);

inline constexpr DWORD CC_RGBINIT = 0x1;
inline constexpr DWORD CC_FULLOPEN = 0x2;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x4;
inline constexpr DWORD CC_SHOWHELP = 0x8;
inline constexpr DWORD CC_ENABLEHOOK = 0x10;
inline constexpr DWORD CC_ENABLETEMPLATE = 0x20;
inline constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x40;
inline constexpr DWORD CC_SOLIDCOLOR = 0x80;
inline constexpr DWORD CC_ANYCOLOR = 0x100;

/// The number of entries behind `lpCustColors`.
inline constexpr std::size_t CustomColorCount = 16;

inline constexpr std::size_t LF_FACESIZE = 32;

/// A font's description, as the font dialog reads and writes it.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    /// NUL-terminated face name in the narrow encoding.
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONTA = LOGFONTA*;

static_assert(offsetof(LOGFONTA, lfWidth) == 4);
static_assert(offsetof(LOGFONTA, lfEscapement) == 8);
static_assert(offsetof(LOGFONTA, lfOrientation) == 12);
static_assert(offsetof(LOGFONTA, lfWeight) == 16);
static_assert(offsetof(LOGFONTA, lfItalic) == 20);
static_assert(offsetof(LOGFONTA, lfUnderline) == 21);
static_assert(offsetof(LOGFONTA, lfStrikeOut) == 22);
static_assert(offsetof(LOGFONTA, lfCharSet) == 23);
static_assert(offsetof(LOGFONTA, lfOutPrecision) == 24);
static_assert(offsetof(LOGFONTA, lfClipPrecision) == 25);
static_assert(offsetof(LOGFONTA, lfQuality) == 26);
static_assert(offsetof(LOGFONTA, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONTA, lfFaceName) == 28);
static_assert(sizeof(LOGFONTA) == 60);

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;

TESMORA_BEGIN_REQUEST_LAYOUT

/// The font dialog's request.
struct CHOOSEFONTA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONTA lpLogFont;
    /// Out: the chosen size in tenths of a point.
    INT iPointSize;
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    LPCFHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    /// Out: the kind of font chosen (the *_FONTTYPE bits).
    WORD nFontType;
    /// Keeps nSizeMin on a 4-byte boundary in the packed 32-bit record, as
    /// the system's own record does.
    WORD wAlignmentFiller;
    INT nSizeMin;
    INT nSizeMax;
};

TESMORA_END_REQUEST_LAYOUT

static_assert(offsetof(CHOOSEFONTA, hwndOwner) == OnPointerSize(4, 4));
static_assert(offsetof(CHOOSEFONTA, hDC) == OnPointerSize(8, 8));
static_assert(offsetof(CHOOSEFONTA, lpLogFont) == OnPointerSize(12, 16));
static_assert(offsetof(CHOOSEFONTA, iPointSize) == OnPointerSize(16, 24));
static_assert(offsetof(CHOOSEFONTA, Flags) == OnPointerSize(20, 28));
static_assert(offsetof(CHOOSEFONTA, rgbColors) == OnPointerSize(24, 32));
static_assert(offsetof(CHOOSEFONTA, lCustData) == OnPointerSize(28, 36));
static_assert(offsetof(CHOOSEFONTA, lpfnHook) == OnPointerSize(32, 40));
static_assert(offsetof(CHOOSEFONTA, lpTemplateName) == OnPointerSize(36, 48));
static_assert(offsetof(CHOOSEFONTA, hInstance) == OnPointerSize(40, 56));
static_assert(offsetof(CHOOSEFONTA, lpszStyle) == OnPointerSize(44, 64));
static_assert(offsetof(CHOOSEFONTA, nFontType) == OnPointerSize(48, 72));
static_assert(offsetof(CHOOSEFONTA, wAlignmentFiller) == OnPointerSize(50, 74));
static_assert(offsetof(CHOOSEFONTA, nSizeMin) == OnPointerSize(52, 76));
static_assert(offsetof(CHOOSEFONTA, nSizeMax) == OnPointerSize(56, 80));
static_assert(sizeof(CHOOSEFONTA) == OnPointerSize(60, 88));

/// The size the font dialog's request announces in `lStructSize`.
inline constexpr DWORD ChooseFontRecordSize = 60;
static_assert(PointerSize != 4 || sizeof(CHOOSEFONTA) == ChooseFontRecordSize);

inline constexpr DWORD CF_SCREENFONTS = 0x1;
inline constexpr DWORD CF_PRINTERFONTS = 0x2;
inline constexpr DWORD CF_BOTH = 0x3;
inline constexpr DWORD CF_SHOWHELP = 0x4;
inline constexpr DWORD CF_ENABLEHOOK = 0x8;
inline constexpr DWORD CF_ENABLETEMPLATE = 0x10;
inline constexpr DWORD CF_ENABLETEMPLATEHANDLE = 0x20;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr DWORD CF_USESTYLE = 0x80;
inline constexpr DWORD CF_EFFECTS = 0x100;
inline constexpr DWORD CF_APPLY = 0x200;
inline constexpr DWORD CF_ANSIONLY = 0x400;
inline constexpr DWORD CF_SCRIPTSONLY = 0x400;
inline constexpr DWORD CF_NOVECTORFONTS = 0x800;
inline constexpr DWORD CF_NOOEMFONTS = 0x800;
inline constexpr DWORD CF_NOSIMULATIONS = 0x1000;
inline constexpr DWORD CF_LIMITSIZE = 0x2000;
inline constexpr DWORD CF_FIXEDPITCHONLY = 0x4000;
inline constexpr DWORD CF_WYSIWYG = 0x8000;
inline constexpr DWORD CF_FORCEFONTEXIST = 0x10000;
inline constexpr DWORD CF_SCALABLEONLY = 0x20000;
inline constexpr DWORD CF_TTONLY = 0x40000;
inline constexpr DWORD CF_NOFACESEL = 0x80000;
inline constexpr DWORD CF_NOSTYLESEL = 0x100000;
inline constexpr DWORD CF_NOSIZESEL = 0x200000;
inline constexpr DWORD CF_SELECTSCRIPT = 0x400000;
inline constexpr DWORD CF_NOSCRIPTSEL = 0x800000;
inline constexpr DWORD CF_NOVERTFONTS = 0x1000000;

inline constexpr WORD BOLD_FONTTYPE = 0x100;
inline constexpr WORD ITALIC_FONTTYPE = 0x200;
inline constexpr WORD REGULAR_FONTTYPE = 0x400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;
inline constexpr WORD PRINTER_FONTTYPE = 0x4000;
inline constexpr WORD SIMULATED_FONTTYPE = 0x8000;

/// The indexes of the system colours that GetSysColor serves.
inline constexpr INT COLOR_SCROLLBAR = 0;
inline constexpr INT COLOR_BACKGROUND = 1;
inline constexpr INT COLOR_ACTIVECAPTION = 2;
inline constexpr INT COLOR_INACTIVECAPTION = 3;
inline constexpr INT COLOR_MENU = 4;
inline constexpr INT COLOR_WINDOW = 5;
inline constexpr INT COLOR_WINDOWFRAME = 6;
inline constexpr INT COLOR_MENUTEXT = 7;
inline constexpr INT COLOR_WINDOWTEXT = 8;
inline constexpr INT COLOR_CAPTIONTEXT = 9;
inline constexpr INT COLOR_ACTIVEBORDER = 10;
inline constexpr INT COLOR_INACTIVEBORDER = 11;
inline constexpr INT COLOR_APPWORKSPACE = 12;
inline constexpr INT COLOR_HIGHLIGHT = 13;
inline constexpr INT COLOR_HIGHLIGHTTEXT = 14;
inline constexpr INT COLOR_BTNFACE = 15;

/// How many leading bytes of the UTF-8 text `name` go into a face-name field
/// of `fieldSize` bytes: as many as leave room for the closing NUL, cut back
/// so that no character is split.
constexpr std::size_t FaceNameFit(std::string_view name, std::size_t fieldSize = LF_FACESIZE) {
    if (fieldSize == 0) {
        return 0;
    }
    std::size_t length = name.size() < fieldSize ? name.size() : fieldSize - 1;
    // A byte 10xxxxxx continues the character before it.
    while (length > 0 && length < name.size() &&
           (static_cast<unsigned char>(name[length]) & 0xC0u) == 0x80u) {
        --length;
    }
    return length;
}

} // namespace tesmora::platform
