#pragma once

#include "platform/FontObject.h"
#include "platform/Platform.h"
#include "platform/PrinterObject.h"

#include <array>
#include <cstdint>
#include <string>

namespace tesmora {

/// The arguments of one dialog call. Each member is one of the caller's
/// variables, initialised to its default: the caller sets what it needs and
/// reads the answers back from the same record after the call.
struct OpenFileNameArgs {
    std::u16string Filename{};
    std::u16string FileTitle{};
    bool FileMustExist = true;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool HideReadOnly = false;
    std::u16string Filter = u"All (*.*)| *.*";
    std::int32_t FilterIndex = 1;
    std::u16string InitDir{};
    std::u16string DlgTitle{};
    std::u16string DefaultExt{};
    std::int32_t Owner = -1;
    std::int32_t Flags = 0;
};

struct SaveFileNameArgs {
    std::u16string Filename{};
    std::u16string FileTitle{};
    bool OverWritePrompt = true;
    std::u16string Filter = u"All (*.*)| *.*";
    std::int32_t FilterIndex = 1;
    std::u16string InitDir{};
    std::u16string DlgTitle{};
    std::u16string DefaultExt{};
    std::int32_t Owner = -1;
    std::int32_t Flags = 0;
};

struct ChooseColorArgs {
    std::int32_t Color = 0;
    bool AnyColor = true;
    bool FullOpen = false;
    bool DisableFullOpen = false;
    std::int32_t Owner = -1;
    std::int32_t Flags = 0;
};

struct ChooseFontArgs {
    /// Required: the font the dialog starts from and that receives the choice.
    platform::IFontDisp* CurFont = nullptr;
    std::int32_t PrinterDC = -1;
    std::int32_t Owner = -1;
    std::int32_t Color = 0;
    std::int32_t MinSize = 0;
    std::int32_t MaxSize = 0;
    std::int32_t Flags = 0;
};

struct PrintDlgArgs {
    std::int32_t hdc = 0;
    std::int32_t PrintRange = 0;
    bool DisablePageNumbers = false;
    std::int32_t FromPage = 1;
    std::int32_t ToPage = -1;
    bool DisableSelection = false;
    std::int16_t Copies = 0;
    bool ShowPrintToFile = false;
    bool DisablePrintToFile = true;
    bool PrintToFile = false;
    bool Collate = false;
    bool PreventWarning = false;
    std::int32_t Owner = 0;
    platform::IPrinterObject* Printer = nullptr;
    std::int32_t Flags = 0;
};

struct PageSetupDlgArgs {
    std::int32_t Owner = 0;
    bool DisableMargins = false;
    bool DisableOrientation = false;
    bool DisablePaper = false;
    bool DisablePrinter = false;
    std::int32_t LeftMargin = 0;
    std::int32_t MinLeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t MinRightMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t MinTopMargin = 0;
    std::int32_t BottomMargin = 0;
    std::int32_t MinBottomMargin = 0;
    std::int32_t PaperSize = 1;
    std::int32_t Orientation = 1;
    std::int32_t PrintQuality = -1;
    std::int32_t Units = 0;
    platform::IPrinterObject* Printer = nullptr;
    std::int32_t Flags = 0;
};

/// Runs the platform's standard dialogs for a caller's variables: builds each
/// dialog's request from the argument record, runs the modal dialog and writes
/// the user's answers back into the record. Each method's result says only
/// whether the user confirmed; APIReturn and ExtendedError tell the rest.
///
/// Arguments that do not fit the request raise std::invalid_argument or
/// std::overflow_error before any dialog opens; the errors of the platform
/// objects a method uses (the font object, the current printer) reach the
/// caller as they are. The caller's arguments then hold what they held, except
/// in VBChooseFont: it writes PrinterDC (-1 becomes 0, or the current printer's
/// context) and the adjusted Flags before it reads the font, and they stay so.
class cCommonDialog {
public:
    /// Uses the build's real platform (tesmora_platform_default), which only
    /// the programs link; the tests hand in their own.
    cCommonDialog() : cCommonDialog(platform::DefaultPlatform()) {}
    /// Uses `platform`, which must outlive this object.
    explicit cCommonDialog(platform::IPlatform& platform);

    /// The raw result of the last dialog call.
    std::int32_t APIReturn() const { return apiReturn_; }
    /// The platform's extended error code, taken after every dialog result
    /// but a confirmation, 0 included: the real dialogs fail with 0 too, and
    /// a plain cancel leaves 0.
    std::int32_t ExtendedError() const { return extendedError_; }

    /// Shows the open-file dialog.
    bool VBGetOpenFileName(OpenFileNameArgs& args);
    /// Shows the save-file dialog.
    bool VBGetSaveFileName(SaveFileNameArgs& args);
    /// The title of `sFile` as the platform shows it, or empty on failure.
    std::u16string VBGetFileTitle(std::u16string& sFile);

    /// Shows the colour dialog with this object's custom colours.
    bool VBChooseColor(ChooseColorArgs& args);
    /// Custom colour `i` (0 to 15); -1 for any other index.
    std::int32_t CustomColor(std::int16_t i);
    /// Sets custom colour `i`; an index outside 0 to 15 changes nothing.
    void CustomColor(std::int16_t i, std::int32_t iValue);
    /// Shows the font dialog, starting from and writing back to args.CurFont.
    bool VBChooseFont(ChooseFontArgs& args);

    /// Shows the print dialog.
    bool VBPrintDlg(PrintDlgArgs& args);
    /// Shows the page-setup dialog.
    bool VBPageSetupDlg(PageSetupDlgArgs& args);

private:
    /// The members of a printer settings record that the print dialogs hand on.
    struct PrinterSettings {
        std::int16_t Copies = 0;
        std::int16_t Collate = 0;
        std::int16_t Orientation = 0;
        std::int16_t PaperSize = 0;
        std::int16_t PrintQuality = 0;
    };

    /// How a dialog's raw result tells that the user confirmed.
    enum class Confirmation { One, AnyButZero };

    /// Sets APIReturn and ExtendedError to 0, so that they describe one call.
    void ClearStatus();
    /// Keeps `result` as APIReturn and, unless it confirms, fetches the
    /// platform's code into ExtendedError: the real dialogs fail with 0 too,
    /// and a plain cancel leaves 0. True when the user confirmed.
    bool TakeResult(std::int32_t result, Confirmation confirmation = Confirmation::One);

    /// The procedure behind both file dialogs (OpenFileNameArgs or
    /// SaveFileNameArgs, whose shared members have the same names).
    template <typename Args> bool RunFileDialog(Args& args);

    void FillCustomColors();
    /// Reads the settings block that a confirmed print dialog returned; false
    /// when there is no block to read.
    bool ReadPrinterSettings(platform::HGLOBAL devMode, PrinterSettings& settings);
    /// Writes copies, orientation, paper size and print quality to `printer`,
    /// ignoring every failed write.
    static void UpdatePrinterObject(platform::IPrinterObject* printer,
                                    const PrinterSettings& settings);

    platform::IPlatform& platform_;
    std::int32_t apiReturn_ = 0;
    std::int32_t extendedError_ = 0;
    std::array<std::int32_t, 16> customColors_{};
    bool customColorsLoaded_ = false;
};

} // namespace tesmora
