// Our records and constants against the SDK's own, at compile time: every
// record's size and alignment, every member's offset and size, every
// constant's value. A
// difference stops the build with the record's member or the constant named.
#include "platform/OurPlatformNames.h"

#include <windows.h>

#include <commdlg.h>
#include <cstddef>
#include <olectl.h>

namespace {

namespace ours = tesmora::platform;

// The SDK computes this size with a cast that no constant expression allows;
// this is the same definition in a form the compiler can check.
#undef OPENFILENAME_SIZE_VERSION_400A
#define OPENFILENAME_SIZE_VERSION_400A                                                             \
    (offsetof(::OPENFILENAMEA, lpTemplateName) + sizeof(::OPENFILENAMEA::lpTemplateName))

// A generator that matched nothing would check nothing.
static_assert(TesmoraPlatformConstantCount > 0, "no constant found in src/platform/");

#define TESMORA_SDK_CONSTANT(index, name)                                                          \
    static_assert(tesmora::testing::OurConstants[index] == static_cast<long long>(name),           \
                  "our " #name " differs from the SDK's");
TESMORA_PLATFORM_CONSTANTS(TESMORA_SDK_CONSTANT)
#undef TESMORA_SDK_CONSTANT

// Our member `member` of `record` against the SDK's member `sdkMember`.
#define TESMORA_SAME_PLACE(record, member, sdkMember)                                              \
    static_assert(offsetof(ours::record, member) == offsetof(::record, sdkMember),                 \
                  #record "." #member " is not where the SDK has it");                             \
    static_assert(sizeof(ours::record::member) == sizeof(::record::sdkMember),                     \
                  #record "." #member " is not as wide as the SDK's")
#define TESMORA_SAME_MEMBER(record, member) TESMORA_SAME_PLACE(record, member, member)

// The alignment matters where a record sits inside another, or in an array.
#define TESMORA_SAME_ALIGNMENT(record)                                                             \
    static_assert(alignof(ours::record) == alignof(::record),                                      \
                  #record " is not aligned as the SDK's")
#define TESMORA_SAME_RECORD(record)                                                                \
    static_assert(sizeof(ours::record) == sizeof(::record),                                        \
                  #record " is not as long as the SDK's");                                         \
    TESMORA_SAME_ALIGNMENT(record)

TESMORA_SAME_RECORD(POINT);
TESMORA_SAME_MEMBER(POINT, x);
TESMORA_SAME_MEMBER(POINT, y);

TESMORA_SAME_RECORD(RECT);
TESMORA_SAME_MEMBER(RECT, left);
TESMORA_SAME_MEMBER(RECT, top);
TESMORA_SAME_MEMBER(RECT, right);
TESMORA_SAME_MEMBER(RECT, bottom);

// The record ends where the SDK's first published size ends; the members that
// later versions added are not declared.
static_assert(sizeof(ours::OPENFILENAMEA) == OPENFILENAME_SIZE_VERSION_400A);
TESMORA_SAME_ALIGNMENT(OPENFILENAMEA);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lStructSize);
TESMORA_SAME_MEMBER(OPENFILENAMEA, hwndOwner);
TESMORA_SAME_MEMBER(OPENFILENAMEA, hInstance);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrFilter);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrCustomFilter);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nMaxCustFilter);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nFilterIndex);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrFile);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nMaxFile);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrFileTitle);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nMaxFileTitle);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrInitialDir);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrTitle);
TESMORA_SAME_MEMBER(OPENFILENAMEA, Flags);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nFileOffset);
TESMORA_SAME_MEMBER(OPENFILENAMEA, nFileExtension);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpstrDefExt);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lCustData);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpfnHook);
TESMORA_SAME_MEMBER(OPENFILENAMEA, lpTemplateName);

TESMORA_SAME_RECORD(CHOOSECOLORA);
TESMORA_SAME_MEMBER(CHOOSECOLORA, lStructSize);
TESMORA_SAME_MEMBER(CHOOSECOLORA, hwndOwner);
TESMORA_SAME_MEMBER(CHOOSECOLORA, hInstance);
TESMORA_SAME_MEMBER(CHOOSECOLORA, rgbResult);
TESMORA_SAME_MEMBER(CHOOSECOLORA, lpCustColors);
TESMORA_SAME_MEMBER(CHOOSECOLORA, Flags);
TESMORA_SAME_MEMBER(CHOOSECOLORA, lCustData);
TESMORA_SAME_MEMBER(CHOOSECOLORA, lpfnHook);
TESMORA_SAME_MEMBER(CHOOSECOLORA, lpTemplateName);

TESMORA_SAME_RECORD(LOGFONTA);
TESMORA_SAME_MEMBER(LOGFONTA, lfHeight);
TESMORA_SAME_MEMBER(LOGFONTA, lfWidth);
TESMORA_SAME_MEMBER(LOGFONTA, lfEscapement);
TESMORA_SAME_MEMBER(LOGFONTA, lfOrientation);
TESMORA_SAME_MEMBER(LOGFONTA, lfWeight);
TESMORA_SAME_MEMBER(LOGFONTA, lfItalic);
TESMORA_SAME_MEMBER(LOGFONTA, lfUnderline);
TESMORA_SAME_MEMBER(LOGFONTA, lfStrikeOut);
TESMORA_SAME_MEMBER(LOGFONTA, lfCharSet);
TESMORA_SAME_MEMBER(LOGFONTA, lfOutPrecision);
TESMORA_SAME_MEMBER(LOGFONTA, lfClipPrecision);
TESMORA_SAME_MEMBER(LOGFONTA, lfQuality);
TESMORA_SAME_MEMBER(LOGFONTA, lfPitchAndFamily);
TESMORA_SAME_MEMBER(LOGFONTA, lfFaceName);

TESMORA_SAME_RECORD(CHOOSEFONTA);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lStructSize);
TESMORA_SAME_MEMBER(CHOOSEFONTA, hwndOwner);
TESMORA_SAME_MEMBER(CHOOSEFONTA, hDC);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lpLogFont);
TESMORA_SAME_MEMBER(CHOOSEFONTA, iPointSize);
TESMORA_SAME_MEMBER(CHOOSEFONTA, Flags);
TESMORA_SAME_MEMBER(CHOOSEFONTA, rgbColors);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lCustData);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lpfnHook);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lpTemplateName);
TESMORA_SAME_MEMBER(CHOOSEFONTA, hInstance);
TESMORA_SAME_MEMBER(CHOOSEFONTA, lpszStyle);
TESMORA_SAME_MEMBER(CHOOSEFONTA, nFontType);
TESMORA_SAME_PLACE(CHOOSEFONTA, wAlignmentFiller, ___MISSING_ALIGNMENT__);
TESMORA_SAME_MEMBER(CHOOSEFONTA, nSizeMin);
TESMORA_SAME_MEMBER(CHOOSEFONTA, nSizeMax);

TESMORA_SAME_RECORD(PRINTDLGA);
TESMORA_SAME_MEMBER(PRINTDLGA, lStructSize);
TESMORA_SAME_MEMBER(PRINTDLGA, hwndOwner);
TESMORA_SAME_MEMBER(PRINTDLGA, hDevMode);
TESMORA_SAME_MEMBER(PRINTDLGA, hDevNames);
TESMORA_SAME_MEMBER(PRINTDLGA, hDC);
TESMORA_SAME_MEMBER(PRINTDLGA, Flags);
TESMORA_SAME_MEMBER(PRINTDLGA, nFromPage);
TESMORA_SAME_MEMBER(PRINTDLGA, nToPage);
TESMORA_SAME_MEMBER(PRINTDLGA, nMinPage);
TESMORA_SAME_MEMBER(PRINTDLGA, nMaxPage);
TESMORA_SAME_MEMBER(PRINTDLGA, nCopies);
TESMORA_SAME_MEMBER(PRINTDLGA, hInstance);
TESMORA_SAME_MEMBER(PRINTDLGA, lCustData);
TESMORA_SAME_MEMBER(PRINTDLGA, lpfnPrintHook);
TESMORA_SAME_MEMBER(PRINTDLGA, lpfnSetupHook);
TESMORA_SAME_MEMBER(PRINTDLGA, lpPrintTemplateName);
TESMORA_SAME_MEMBER(PRINTDLGA, lpSetupTemplateName);
TESMORA_SAME_MEMBER(PRINTDLGA, hPrintTemplate);
TESMORA_SAME_MEMBER(PRINTDLGA, hSetupTemplate);

TESMORA_SAME_RECORD(PAGESETUPDLGA);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, lStructSize);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, hwndOwner);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, hDevMode);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, hDevNames);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, Flags);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, ptPaperSize);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, rtMinMargin);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, rtMargin);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, hInstance);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, lCustData);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, lpfnPageSetupHook);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, lpfnPagePaintHook);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, lpPageSetupTemplateName);
TESMORA_SAME_MEMBER(PAGESETUPDLGA, hPageSetupTemplate);

// Only the printer half of the settings record's unions is declared.
TESMORA_SAME_RECORD(DEVMODEA);
TESMORA_SAME_MEMBER(DEVMODEA, dmDeviceName);
TESMORA_SAME_MEMBER(DEVMODEA, dmSpecVersion);
TESMORA_SAME_MEMBER(DEVMODEA, dmDriverVersion);
TESMORA_SAME_MEMBER(DEVMODEA, dmSize);
TESMORA_SAME_MEMBER(DEVMODEA, dmDriverExtra);
TESMORA_SAME_MEMBER(DEVMODEA, dmFields);
TESMORA_SAME_MEMBER(DEVMODEA, dmOrientation);
TESMORA_SAME_MEMBER(DEVMODEA, dmPaperSize);
TESMORA_SAME_MEMBER(DEVMODEA, dmPaperLength);
TESMORA_SAME_MEMBER(DEVMODEA, dmPaperWidth);
TESMORA_SAME_MEMBER(DEVMODEA, dmScale);
TESMORA_SAME_MEMBER(DEVMODEA, dmCopies);
TESMORA_SAME_MEMBER(DEVMODEA, dmDefaultSource);
TESMORA_SAME_MEMBER(DEVMODEA, dmPrintQuality);
TESMORA_SAME_MEMBER(DEVMODEA, dmColor);
TESMORA_SAME_MEMBER(DEVMODEA, dmDuplex);
TESMORA_SAME_MEMBER(DEVMODEA, dmYResolution);
TESMORA_SAME_MEMBER(DEVMODEA, dmTTOption);
TESMORA_SAME_MEMBER(DEVMODEA, dmCollate);
TESMORA_SAME_MEMBER(DEVMODEA, dmFormName);
TESMORA_SAME_MEMBER(DEVMODEA, dmLogPixels);
TESMORA_SAME_MEMBER(DEVMODEA, dmBitsPerPel);
TESMORA_SAME_MEMBER(DEVMODEA, dmPelsWidth);
TESMORA_SAME_MEMBER(DEVMODEA, dmPelsHeight);
TESMORA_SAME_MEMBER(DEVMODEA, dmNup);
TESMORA_SAME_MEMBER(DEVMODEA, dmDisplayFrequency);
TESMORA_SAME_MEMBER(DEVMODEA, dmICMMethod);
TESMORA_SAME_MEMBER(DEVMODEA, dmICMIntent);
TESMORA_SAME_MEMBER(DEVMODEA, dmMediaType);
TESMORA_SAME_MEMBER(DEVMODEA, dmDitherType);
TESMORA_SAME_MEMBER(DEVMODEA, dmReserved1);
TESMORA_SAME_MEMBER(DEVMODEA, dmReserved2);
TESMORA_SAME_MEMBER(DEVMODEA, dmPanningWidth);
TESMORA_SAME_MEMBER(DEVMODEA, dmPanningHeight);

TESMORA_SAME_RECORD(DEVNAMES);
TESMORA_SAME_MEMBER(DEVNAMES, wDriverOffset);
TESMORA_SAME_MEMBER(DEVNAMES, wDeviceOffset);
TESMORA_SAME_MEMBER(DEVNAMES, wOutputOffset);
TESMORA_SAME_MEMBER(DEVNAMES, wDefault);

#undef TESMORA_SAME_RECORD
#undef TESMORA_SAME_ALIGNMENT
#undef TESMORA_SAME_MEMBER
#undef TESMORA_SAME_PLACE

// The sizes the requests announce, under our own names.
static_assert(ours::ChooseColorRecordSize == sizeof(::CHOOSECOLORA));
static_assert(ours::ChooseFontRecordSize == sizeof(::CHOOSEFONTA));
static_assert(ours::PrintDlgStructSize == sizeof(::PRINTDLGA));
static_assert(ours::PageSetupDlgStructSize == sizeof(::PAGESETUPDLGA));
// The settings bytes the wrapper copies hold every member it reads.
static_assert(ours::DevModeReadSize >= offsetof(::DEVMODEA, dmCollate) + sizeof(short));
static_assert(ours::DevModeReadSize >= offsetof(::DEVMODEA, dmPrintQuality) + sizeof(short));

} // namespace
