#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

/// The request records of the print and page-setup dialogs and the printer
/// settings record they hand back, with the member names, order and constants
/// the platform publishes for the narrow forms.
namespace tesmora::platform {

// Hook procedures are declared for the layout only: this layer never calls one.
using LPPRINTHOOKPROC = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);
using LPSETUPHOOKPROC = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);
using LPPAGESETUPHOOK = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);
using LPPAGEPAINTHOOK = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);

struct POINT {
    LONG x;
    LONG y;
};
static_assert(offsetof(POINT, y) == 4 && sizeof(POINT) == 8);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
static_assert(offsetof(RECT, top) == 4 && offsetof(RECT, right) == 8);
static_assert(offsetof(RECT, bottom) == 12 && sizeof(RECT) == 16);

// The dialog requests have the system's layout (see WinTypes.h), so that the
// Windows build hands them over unchanged. The settings record has
// the natural layout everywhere, as the system's has.
TESMORA_BEGIN_REQUEST_LAYOUT

/// The print dialog's request. On 32-bit Windows, packing puts hInstance at
/// offset 34, right after the five page fields.
struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};

/// The page-setup dialog's request.
struct PAGESETUPDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPAGESETUPHOOK lpfnPageSetupHook;
    LPPAGEPAINTHOOK lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
};

TESMORA_END_REQUEST_LAYOUT

// The system's 32-bit layout where pointers are 4 bytes wide, the natural one
// where they are 8.
static_assert(offsetof(PRINTDLGA, hwndOwner) == OnPointerSize(4, 4));
static_assert(offsetof(PRINTDLGA, hDevMode) == OnPointerSize(8, 8));
static_assert(offsetof(PRINTDLGA, hDevNames) == OnPointerSize(12, 12));
static_assert(offsetof(PRINTDLGA, hDC) == OnPointerSize(16, 16));
static_assert(offsetof(PRINTDLGA, Flags) == OnPointerSize(20, 20));
static_assert(offsetof(PRINTDLGA, nFromPage) == OnPointerSize(24, 24));
static_assert(offsetof(PRINTDLGA, nToPage) == OnPointerSize(26, 26));
static_assert(offsetof(PRINTDLGA, nMinPage) == OnPointerSize(28, 28));
static_assert(offsetof(PRINTDLGA, nMaxPage) == OnPointerSize(30, 30));
static_assert(offsetof(PRINTDLGA, nCopies) == OnPointerSize(32, 32));
static_assert(offsetof(PRINTDLGA, hInstance) == OnPointerSize(34, 36));
static_assert(offsetof(PRINTDLGA, lCustData) == OnPointerSize(38, 40));
static_assert(offsetof(PRINTDLGA, lpfnPrintHook) == OnPointerSize(42, 48));
static_assert(offsetof(PRINTDLGA, lpfnSetupHook) == OnPointerSize(46, 56));
static_assert(offsetof(PRINTDLGA, lpPrintTemplateName) == OnPointerSize(50, 64));
static_assert(offsetof(PRINTDLGA, lpSetupTemplateName) == OnPointerSize(54, 72));
static_assert(offsetof(PRINTDLGA, hPrintTemplate) == OnPointerSize(58, 80));
static_assert(offsetof(PRINTDLGA, hSetupTemplate) == OnPointerSize(62, 84));
static_assert(sizeof(PRINTDLGA) == OnPointerSize(66, 88));

static_assert(offsetof(PAGESETUPDLGA, hwndOwner) == OnPointerSize(4, 4));
static_assert(offsetof(PAGESETUPDLGA, hDevMode) == OnPointerSize(8, 8));
static_assert(offsetof(PAGESETUPDLGA, hDevNames) == OnPointerSize(12, 12));
static_assert(offsetof(PAGESETUPDLGA, Flags) == OnPointerSize(16, 16));
static_assert(offsetof(PAGESETUPDLGA, ptPaperSize) == OnPointerSize(20, 20));
static_assert(offsetof(PAGESETUPDLGA, rtMinMargin) == OnPointerSize(28, 28));
static_assert(offsetof(PAGESETUPDLGA, rtMargin) == OnPointerSize(44, 44));
static_assert(offsetof(PAGESETUPDLGA, hInstance) == OnPointerSize(60, 60));
static_assert(offsetof(PAGESETUPDLGA, lCustData) == OnPointerSize(64, 64));
static_assert(offsetof(PAGESETUPDLGA, lpfnPageSetupHook) == OnPointerSize(68, 72));
static_assert(offsetof(PAGESETUPDLGA, lpfnPagePaintHook) == OnPointerSize(72, 80));
static_assert(offsetof(PAGESETUPDLGA, lpPageSetupTemplateName) == OnPointerSize(76, 88));
static_assert(offsetof(PAGESETUPDLGA, hPageSetupTemplate) == OnPointerSize(80, 96));
static_assert(sizeof(PAGESETUPDLGA) == OnPointerSize(84, 104));

/// The published size of PRINTDLGA: packed, on 32-bit Windows.
inline constexpr DWORD PrintDlgStructSize = 66;
static_assert(PointerSize != 4 || sizeof(PRINTDLGA) == PrintDlgStructSize);

/// The published size of PAGESETUPDLGA on 32-bit Windows.
inline constexpr DWORD PageSetupDlgStructSize = 84;
static_assert(PointerSize != 4 || sizeof(PAGESETUPDLGA) == PageSetupDlgStructSize);

inline constexpr std::size_t CCHDEVICENAME = 32;
inline constexpr std::size_t CCHFORMNAME = 32;

/// The printer settings record, narrow form. Every member has a fixed width
/// and sits at its published offset, so that a block written by anyone who
/// follows the published layout reads the same here. Only the printer half of
/// the published unions is declared.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength;
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmNup;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};

static_assert(offsetof(DEVMODEA, dmSpecVersion) == 32);
static_assert(offsetof(DEVMODEA, dmSize) == 36);
static_assert(offsetof(DEVMODEA, dmFields) == 40);
static_assert(offsetof(DEVMODEA, dmOrientation) == 44);
static_assert(offsetof(DEVMODEA, dmPaperSize) == 46);
static_assert(offsetof(DEVMODEA, dmPaperLength) == 48);
static_assert(offsetof(DEVMODEA, dmPaperWidth) == 50);
static_assert(offsetof(DEVMODEA, dmCopies) == 54);
static_assert(offsetof(DEVMODEA, dmPrintQuality) == 58);
static_assert(offsetof(DEVMODEA, dmColor) == 60);
static_assert(offsetof(DEVMODEA, dmDuplex) == 62);
static_assert(offsetof(DEVMODEA, dmYResolution) == 64);
static_assert(offsetof(DEVMODEA, dmCollate) == 68);
static_assert(offsetof(DEVMODEA, dmFormName) == 70);
static_assert(offsetof(DEVMODEA, dmLogPixels) == 102);
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == 104);
static_assert(offsetof(DEVMODEA, dmNup) == 116);
static_assert(offsetof(DEVMODEA, dmDisplayFrequency) == 120);
static_assert(offsetof(DEVMODEA, dmICMMethod) == 124);
static_assert(offsetof(DEVMODEA, dmPanningHeight) == 152);
static_assert(sizeof(DEVMODEA) == 156);

/// The leading bytes of a settings block that hold every member the dialog
/// wrapper reads.
inline constexpr std::size_t DevModeReadSize = 122;
static_assert(offsetof(DEVMODEA, dmCollate) + sizeof(SHORT) <= DevModeReadSize);

/// The printer names that go with a settings block: offsets, in bytes from the
/// start of the block, of three NUL-terminated strings that follow the record.
/// The system declares it among the dialog requests, so it is packed as they are.
TESMORA_BEGIN_REQUEST_LAYOUT
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
TESMORA_END_REQUEST_LAYOUT
static_assert(sizeof(DEVNAMES) == 8);
static_assert(alignof(DEVNAMES) == OnPointerSize(1, 2));

inline constexpr WORD DN_DEFAULTPRN = 0x0001;

// The version of the settings record layout declared above.
inline constexpr WORD DM_SPECVERSION = 0x0401;

// dmFields: which members of a settings record hold a value.
inline constexpr DWORD DM_ORIENTATION = 0x00000001;
inline constexpr DWORD DM_PAPERSIZE = 0x00000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x00000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x00000008;
inline constexpr DWORD DM_SCALE = 0x00000010;
inline constexpr DWORD DM_COPIES = 0x00000100;
inline constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
inline constexpr DWORD DM_PRINTQUALITY = 0x00000400;
inline constexpr DWORD DM_COLOR = 0x00000800;
inline constexpr DWORD DM_DUPLEX = 0x00001000;
inline constexpr DWORD DM_YRESOLUTION = 0x00002000;
inline constexpr DWORD DM_COLLATE = 0x00008000;
inline constexpr DWORD DM_FORMNAME = 0x00010000;

inline constexpr SHORT DMORIENT_PORTRAIT = 1;
inline constexpr SHORT DMORIENT_LANDSCAPE = 2;

inline constexpr SHORT DMCOLLATE_FALSE = 0;
inline constexpr SHORT DMCOLLATE_TRUE = 1;

inline constexpr SHORT DMCOLOR_MONOCHROME = 1;
inline constexpr SHORT DMCOLOR_COLOR = 2;

inline constexpr SHORT DMDUP_SIMPLEX = 1;
inline constexpr SHORT DMDUP_VERTICAL = 2;
inline constexpr SHORT DMDUP_HORIZONTAL = 3;

// Print quality levels; positive values are resolutions in dots per inch.
inline constexpr SHORT DMRES_DRAFT = -1;
inline constexpr SHORT DMRES_LOW = -2;
inline constexpr SHORT DMRES_MEDIUM = -3;
inline constexpr SHORT DMRES_HIGH = -4;

// Paper codes. Qt's page sizes carry the full published table; these are the
// ones this program names itself.
inline constexpr SHORT DMPAPER_LETTER = 1;
inline constexpr SHORT DMPAPER_TABLOID = 3;
inline constexpr SHORT DMPAPER_LEDGER = 4;
inline constexpr SHORT DMPAPER_LEGAL = 5;
inline constexpr SHORT DMPAPER_EXECUTIVE = 7;
inline constexpr SHORT DMPAPER_A3 = 8;
inline constexpr SHORT DMPAPER_A4 = 9;
inline constexpr SHORT DMPAPER_A5 = 11;
inline constexpr SHORT DMPAPER_B5 = 13;
inline constexpr SHORT DMPAPER_ENV_10 = 20;
inline constexpr SHORT DMPAPER_ENV_DL = 27;
inline constexpr SHORT DMPAPER_ISO_B4 = 42;
inline constexpr SHORT DMPAPER_A6 = 70;
inline constexpr SHORT DMPAPER_USER = 256;

// Print dialog flags.
inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_SHOWHELP = 0x00000800;
inline constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
inline constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
inline constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
inline constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
inline constexpr DWORD PD_ENABLEPRINTTEMPLATEHANDLE = 0x00010000;
inline constexpr DWORD PD_ENABLESETUPTEMPLATEHANDLE = 0x00020000;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
inline constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

// Page-setup dialog flags.
inline constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
inline constexpr DWORD PSD_INWININIINTLMEASURE = 0x00000000;
inline constexpr DWORD PSD_MINMARGINS = 0x00000001;
inline constexpr DWORD PSD_MARGINS = 0x00000002;
inline constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
inline constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
inline constexpr DWORD PSD_DISABLEMARGINS = 0x00000010;
inline constexpr DWORD PSD_DISABLEPRINTER = 0x00000020;
inline constexpr DWORD PSD_NOWARNING = 0x00000080;
inline constexpr DWORD PSD_DISABLEORIENTATION = 0x00000100;
inline constexpr DWORD PSD_DISABLEPAPER = 0x00000200;
inline constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PSD_SHOWHELP = 0x00000800;
inline constexpr DWORD PSD_ENABLEPAGESETUPHOOK = 0x00002000;
inline constexpr DWORD PSD_ENABLEPAGESETUPTEMPLATE = 0x00008000;
inline constexpr DWORD PSD_ENABLEPAGESETUPTEMPLATEHANDLE = 0x00020000;
inline constexpr DWORD PSD_ENABLEPAGEPAINTHOOK = 0x00040000;
inline constexpr DWORD PSD_DISABLEPAGEPAINTING = 0x00080000;
inline constexpr DWORD PSD_NONETWORKBUTTON = 0x00200000;

} // namespace tesmora::platform
