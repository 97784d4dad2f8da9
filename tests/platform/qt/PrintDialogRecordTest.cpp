// The print family's records, blocks, units and margins, apart from the
// dialogs: what a caller's blocks say, what goes back into them, and how far
// every read and write may reach.
#include "platform/qt/PrintDialogRecord.h"

#include "platform/DialogErrors.h"
#include "platform/qt/PageMargins.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora::platform {
namespace {

// Pages 2 to 5 lie within the limits 1 to 9, and no flag is set. Each test changes a copy, so a
// fault comes only from what its row changes.
PRINTDLGA SoundPrintRecord() {
    PRINTDLGA record{};
    record.lStructSize = PrintDlgStructSize;
    record.nFromPage = 2;
    record.nToPage = 5;
    record.nMinPage = 1;
    record.nMaxPage = 9;
    return record;
}

/// A block holding exactly `bytes`.
HGLOBAL BlockOf(GlobalMemory& memory, const void* bytes, std::size_t size) {
    const HGLOBAL block = memory.GlobalAlloc(size);
    std::memcpy(memory.GlobalLock(block), bytes, size);
    // The lock must be given back: StoreSettings neither reuses nor releases a locked block, as
    // its test further down shows.
    memory.GlobalUnlock(block);
    return block;
}

std::string Bytes(GlobalMemory& memory, HGLOBAL block) {
    const auto* bytes = static_cast<const char*>(memory.GlobalLock(block));
    // Copies the full block, NULs included, and does so before the unlock, while the pointer may
    // still be used.
    std::string copy(bytes, memory.GlobalSize(block));
    memory.GlobalUnlock(block);
    return copy;
}

// Several rows carry two faults at once, so the code returned also fixes the order of the checks:
// size, hook, template, then the page range.
TEST(CheckPrintRecordTest, TheFirstFaultNamesTheCodeAndTheSizeComesFirst) {
    const struct {
        const char* name;
        void (*spoil)(PRINTDLGA&);
        DWORD code;
    } rows[] = {
        {"sound", [](PRINTDLGA&) {}, 0},
        {"wrong size before a missing hook",
         [](PRINTDLGA& r) {
             r.lStructSize = sizeof(PRINTDLGA) + 1;
             // The hook flag is set while the hook pointer is null, which alone would give
             // CDERR_NOHOOK; the size must win.
             r.Flags = PD_ENABLEPRINTHOOK;
         },
         CDERR_STRUCTSIZE},
        {"hook before template",
         [](PRINTDLGA& r) { r.Flags = PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE; }, CDERR_NOHOOK},
        {"template before a range out of limits",
         [](PRINTDLGA& r) {
             r.Flags = PD_ENABLESETUPTEMPLATEHANDLE | PD_PAGENUMS;
             // One above nMaxPage, which is 9, so the range would be refused if the missing
             // template were not found first.
             r.nToPage = 10;
         },
         CDERR_NOTEMPLATE},
        {"a named template is sound",
         [](PRINTDLGA& r) {
             r.Flags = PD_ENABLEPRINTTEMPLATE;
             // The name is enough for this check. The record gives no module in hInstance, and
             // that is not held against it.
             r.lpPrintTemplateName = "PRINTDLGORD";
         },
         0},
        {"defaults with a names block",
         [](PRINTDLGA& r) {
             r.Flags = PD_RETURNDEFAULT;
             // Any handle other than 0 serves. The check is given no GlobalMemory, so it can only
             // ask whether a handle is there, not whether it names a block.
             r.hDevNames = 7;
         },
         PDERR_RETDEFFAILURE},
        {"defaults show no range, so none is checked",
         [](PRINTDLGA& r) {
             r.Flags = PD_RETURNDEFAULT | PD_PAGENUMS;
             r.nFromPage = 0;
         },
         0},
        {"a range out of limits that is not selected", [](PRINTDLGA& r) { r.nFromPage = 0; }, 0},
        {"a selected range with page numbers off",
         [](PRINTDLGA& r) {
             // PD_NOPAGENUMS outweighs PD_PAGENUMS: the end page 10 lies above the limit of 9, yet
             // the record passes.
             r.Flags = PD_PAGENUMS | PD_NOPAGENUMS;
             r.nToPage = 10;
         },
         0},
        {"a selected range out of limits",
         [](PRINTDLGA& r) {
             r.Flags = PD_PAGENUMS;
             r.nFromPage = 0;
         },
         PDERR_INITFAILURE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRINTDLGA record = SoundPrintRecord();
        row.spoil(record);
        EXPECT_EQ(CheckPrintRecord(record), row.code);
    }
}

// Naming no unit is sound, because PickPageUnit then goes by the locale; naming both is a
// contradiction. The settings handle 3 is a fault only together with PSD_RETURNDEFAULT.
TEST(CheckPageSetupRecordTest, BothUnitsAndDefaultsWithBlocksAreRefused) {
    const struct {
        const char* name;
        DWORD flags;
        HGLOBAL devMode;
        DWORD code;
    } rows[] = {
        {"inches", PSD_INTHOUSANDTHSOFINCHES, 0, 0},
        {"neither unit", 0, 0, 0},
        {"both units", PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS, 0,
         CDERR_INITIALIZATION},
        {"paint hook before both units",
         PSD_ENABLEPAGEPAINTHOOK | PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS, 0,
         CDERR_NOHOOK},
        {"defaults with a settings block", PSD_RETURNDEFAULT, 3, PDERR_RETDEFFAILURE},
        {"settings block without defaults", 0, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PAGESETUPDLGA record{};
        record.lStructSize = PageSetupDlgStructSize;
        record.Flags = row.flags;
        record.hDevMode = row.devMode;
        EXPECT_EQ(CheckPageSetupRecord(record), row.code);
    }
}

// Both pages are first held within the limits, so 0 to 12 becomes 1 to 9. An end that still lies
// before the start is then raised to it, so 7 to 3 becomes 7 to 7. Limits that leave a single page
// offer no choice. With page numbers off the values come back as they were, even outside the
// limits.
TEST(ShownPagesTest, PagesStayWithinTheLimitsAndNeverRunBackwards) {
    const struct {
        const char* name;
        DWORD flags;
        WORD from, to, min, max;
        PageFields shown;
    } rows[] = {
        {"within", 0, 2, 5, 1, 9, {true, 2, 5}},
        {"below and above", 0, 0, 12, 1, 9, {true, 1, 9}},
        {"backwards", 0, 7, 3, 1, 9, {true, 7, 7}},
        {"one page only", 0, 1, 1, 1, 1, {false, 1, 1}},
        {"page numbers off keeps the request's", PD_NOPAGENUMS, 0, 12, 1, 9, {false, 0, 12}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRINTDLGA record = SoundPrintRecord();
        record.Flags = row.flags;
        record.nFromPage = row.from;
        record.nToPage = row.to;
        record.nMinPage = row.min;
        record.nMaxPage = row.max;
        const PageFields shown = ShownPages(record);
        EXPECT_EQ(shown.offered, row.shown.offered);
        EXPECT_EQ(shown.from, row.shown.from);
        EXPECT_EQ(shown.to, row.shown.to);
    }
}

TEST(ReadDevModeSeedTest, OnlyMarkedMembersThatTheBlockHoldsAreTaken) {
    DEVMODEA devMode{};
    devMode.dmSize = sizeof(DEVMODEA);
    // DM_ORIENTATION is left out on purpose although the member is filled in below, so a reader
    // that ignores dmFields would report landscape.
    devMode.dmFields = DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
    devMode.dmOrientation = DMORIENT_LANDSCAPE;
    devMode.dmPaperSize = 9;
    devMode.dmCopies = 3;
    devMode.dmCollate = DMCOLLATE_TRUE;
    GlobalMemory memory;

    const DevModeSeed whole = ReadDevModeSeed(memory, BlockOf(memory, &devMode, sizeof(devMode)));
    EXPECT_EQ(whole.paperSize, SHORT{9});
    EXPECT_FALSE(whole.orientation) << "not marked in dmFields";
    EXPECT_EQ(whole.copies, SHORT{3});
    EXPECT_EQ(whole.collate, true);

    // A block that ends inside dmCopies holds the paper size but not the copies.
    const std::size_t shortSize = offsetof(DEVMODEA, dmCopies) + 1;
    const DevModeSeed cut = ReadDevModeSeed(memory, BlockOf(memory, &devMode, shortSize));
    EXPECT_EQ(cut.paperSize, SHORT{9});
    EXPECT_FALSE(cut.copies);
    EXPECT_FALSE(cut.collate);

    // dmSize says where the published members end, whatever the block's size.
    devMode.dmSize = static_cast<WORD>(offsetof(DEVMODEA, dmCopies));
    const DevModeSeed declared =
        ReadDevModeSeed(memory, BlockOf(memory, &devMode, sizeof(devMode)));
    EXPECT_EQ(declared.paperSize, SHORT{9});
    EXPECT_FALSE(declared.copies);

    // Too short to hold dmFields, or no block at all: nothing.
    EXPECT_FALSE(ReadDevModeSeed(memory, BlockOf(memory, &devMode, 40)).paperSize);
    EXPECT_FALSE(ReadDevModeSeed(memory, 0).paperSize);
}

TEST(DeviceNameOfTest, TheNamesBlockFirstThenTheSettingsBlockWithinTheirBounds) {
    GlobalMemory memory;
    // Builds a names block from a header and raw bytes behind it. The offset is free to disagree
    // with the tail, which is what the rejected cases need.
    const auto namesBlock = [&](WORD deviceOffset, const std::string& tail) {
        DEVNAMES header{};
        header.wDeviceOffset = deviceOffset;
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
        bytes += tail;
        return BlockOf(memory, bytes.data(), bytes.size());
    };
    DEVMODEA devMode{};
    // Six bytes take in the NUL. dmSize and dmFields stay 0, so the name has to be found without a
    // mark for it.
    std::memcpy(devMode.dmDeviceName, "Laser", 6);
    const HGLOBAL settings = BlockOf(memory, &devMode, sizeof(devMode));
    // The first offset behind the header, where the tail begins.
    constexpr WORD First = sizeof(DEVNAMES);

    // The explicit length of 8 keeps the NUL and what follows it, so the name must end at the NUL
    // and not at the block's end.
    EXPECT_EQ(DeviceNameOf(memory, settings, namesBlock(First, std::string("Ink\0Tail", 8))),
              "Ink");
    EXPECT_EQ(DeviceNameOf(memory, settings, namesBlock(First, std::string("Ink"))), "Ink")
        << "a name without its NUL ends with the block";
    // The header and three letters end at First + 3, so First + 10 points outside. The lookup then
    // goes on to the settings block instead of giving up.
    EXPECT_EQ(DeviceNameOf(memory, settings, namesBlock(First + 10, "Ink")), "Laser")
        << "an offset past the block names nothing";
    EXPECT_EQ(DeviceNameOf(memory, settings, namesBlock(2, "Ink")), "Laser")
        << "an offset inside the header names nothing";
    EXPECT_EQ(DeviceNameOf(memory, settings, 0), "Laser");

    // Leaves no NUL in the field, so a plain string copy would run on into the members behind it.
    std::memset(devMode.dmDeviceName, 'x', sizeof(devMode.dmDeviceName));
    const HGLOBAL unterminated = BlockOf(memory, &devMode, sizeof(devMode));
    EXPECT_EQ(DeviceNameOf(memory, unterminated, 0), std::string(sizeof(devMode.dmDeviceName), 'x'))
        << "the field's end is the name's end";
    EXPECT_EQ(DeviceNameOf(memory, 0, 0), "");
}

TEST(DevNamesOfTest, NamesFollowTheOffsetsAndLongNamesEndOnACharacter) {
    PrinterState printer;
    printer.name = "Büro";
    // In UTF-8 the last character takes two bytes, at positions 254 and 255. A cut after 255 bytes
    // would keep half of it, so the whole character goes and 254 bytes remain.
    printer.outputFile = std::string(254, 'a') + "é"; // 256 bytes, the last character split at 255
    printer.isDefault = true;
    const std::vector<char> block = DevNamesOf(printer);

    DEVNAMES header{};
    std::memcpy(&header, block.data(), sizeof(header));
    // Reads up to a NUL, so it depends on each name in the block being terminated.
    const auto text = [&](WORD offset) {
        return std::string(block.data() + offset);
    };
    EXPECT_EQ(text(header.wDriverOffset), "qt");
    EXPECT_EQ(text(header.wDeviceOffset), "Büro");
    EXPECT_EQ(text(header.wOutputOffset), std::string(254, 'a'));
    EXPECT_EQ(header.wDefault, DN_DEFAULTPRN);
    // The output name comes last: the block ends right after its 254 bytes and one NUL.
    EXPECT_EQ(block.size(), header.wOutputOffset + 254u + 1u);
}

TEST(DevModeOfTest, ThePrintersStateFillsTheMarkedMembers) {
    PrinterState printer;
    // Longer than the device name field, so it must be cut one short of the field's size to leave
    // room for the NUL.
    printer.name = std::string(40, 'p');
    printer.landscape = true;
    printer.paperCode = 0;
    // The record counts tenths of a millimetre: 210.04 gives 2100.4, stored as 2100. The length of
    // 5000 would give 50000, beyond a signed 16-bit field, and is held at 32767, as are the 70000
    // copies.
    printer.paperWidthMillimetres = 210.04;
    printer.paperLengthMillimetres = 5000.0;
    printer.copies = 70000;
    printer.resolution = 600;
    printer.duplex = PrinterState::Duplex::ShortSide;
    printer.collate = true;
    const DEVMODEA devMode = DevModeOf(printer);

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(devMode.dmDeviceName)),
              std::string(sizeof(devMode.dmDeviceName) - 1, 'p'));
    EXPECT_EQ(devMode.dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(devMode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(devMode.dmPaperSize, DMPAPER_USER) << "a size without a published code";
    EXPECT_EQ(devMode.dmPaperWidth, 2100);
    EXPECT_EQ(devMode.dmPaperLength, 32767) << "held within the field";
    EXPECT_EQ(devMode.dmCopies, 32767);
    EXPECT_EQ(devMode.dmPrintQuality, 600);
    EXPECT_EQ(devMode.dmYResolution, 600);
    EXPECT_EQ(devMode.dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(devMode.dmCollate, DMCOLLATE_TRUE);
    EXPECT_NE(devMode.dmFields & DM_COLLATE, 0u);
}

// StoreSettings takes both handles by reference and replaces them where it makes new blocks, so
// the caller's old values are kept aside for comparison.
TEST(StoreSettingsTest, TheCallersSettingsBlockIsReusedOnlyWhenFreeAndLargeEnough) {
    const struct {
        const char* name;
        std::size_t callerSize;
        bool locked;
        bool reused;
    } rows[] = {
        {"large enough", sizeof(DEVMODEA), false, true},
        {"too small", sizeof(DEVMODEA) - 1, false, false},
        {"locked", sizeof(DEVMODEA), true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GlobalMemory memory;
        HGLOBAL devMode = memory.GlobalAlloc(row.callerSize);
        HGLOBAL devNames = memory.GlobalAlloc(4);
        const HGLOBAL callersDevMode = devMode;
        const HGLOBAL callersDevNames = devNames;
        if (row.locked) {
            // The lock is not given back, so the block is still in use when the settings are
            // stored.
            memory.GlobalLock(devMode);
        }
        PrinterState printer;
        printer.name = "Ink";
        ASSERT_TRUE(StoreSettings(memory, printer, devMode, devNames));

        EXPECT_EQ(devMode == callersDevMode, row.reused);
        EXPECT_NE(devNames, callersDevNames) << "the names block is always new";
        EXPECT_EQ(memory.GlobalSize(callersDevNames), 0u) << "the caller's names block is released";
        // A locked block cannot be released, so it stays with its lock.
        EXPECT_EQ(memory.BlockCount(), row.locked ? 3u : 2u);
        DEVMODEA stored{};
        // The string from Bytes lasts until the end of this statement, long enough for the copy.
        // It holds at least sizeof(stored) bytes, since a smaller settings block is not reused.
        std::memcpy(&stored, Bytes(memory, devMode).data(), sizeof(stored));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.dmDeviceName)), "Ink");
    }
}

// In the rows with a flag the locale says the opposite, so they show that the flag wins.
TEST(PickPageUnitTest, TheFlagsNameTheUnitAndTheLocaleDecidesWithout) {
    const struct {
        const char* name;
        DWORD flags;
        bool metricLocale;
        bool inches;
        // How many of the record's whole units make one of the dialog's: 1000 thousandths to an
        // inch, or 100 hundredths to a millimetre.
        double perUnit;
    } rows[] = {
        {"inches flag in a metric locale", PSD_INTHOUSANDTHSOFINCHES, true, true, 1000.0},
        {"millimetres flag", PSD_INHUNDREDTHSOFMILLIMETERS, false, false, 100.0},
        {"no flag, metric locale", 0, true, false, 100.0},
        {"no flag, imperial locale", 0, false, true, 1000.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PageUnit unit = PickPageUnit(row.flags, row.metricLocale);
        EXPECT_EQ(unit.inches, row.inches);
        EXPECT_EQ(unit.perUnit, row.perUnit);
        EXPECT_EQ(unit.flag,
                  row.inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS);
        // An inch is 25.4 mm, so one millimetre is about 39.37 thousandths of an inch. The default
        // margin is one inch in either unit, shown as 1.0 or 25.4.
        EXPECT_DOUBLE_EQ(unit.perMillimetre, row.inches ? 1000.0 / 25.4 : 100.0);
        EXPECT_DOUBLE_EQ(DefaultMargins(unit).left, row.inches ? 1.0 : 25.4);
    }
}

TEST(PageMarginsTest, MarginsGoBetweenTheRecordsWholeUnitsAndTheDialogsOnes) {
    // The members run left, top, right, bottom, and the second argument is the number of record
    // units in one dialog unit: 1500 / 1000 is 1.5.
    const Margins fromRecord = MarginsFromRect({1500, -20, 250, 0}, 1000.0);
    EXPECT_DOUBLE_EQ(fromRecord.left, 1.5);
    EXPECT_DOUBLE_EQ(fromRecord.top, 0.0) << "no negative margins";
    EXPECT_DOUBLE_EQ(fromRecord.right, 0.25);

    // 1.2346 * 1000 is 1234.6 and rounds to 1235. 3e6 * 1000 is 3e9, more than a 32-bit LONG
    // holds, so it must be limited before the conversion, as an out-of-range conversion from
    // double is undefined.
    const RECT back = RectFromMargins({1.2346, 0.0, 3e6, -3e6}, 1000.0);
    EXPECT_EQ(back.left, 1235);
    EXPECT_EQ(back.right, 2147483647) << "held within 32 bits";
    // Written as a difference because 2147483648 does not fit an int, so the smallest value has no
    // direct int literal.
    EXPECT_EQ(back.bottom, -2147483647 - 1);
    const RECT halves = RectFromMargins({2.5, -2.5, 0.5, 0}, 1.0);
    EXPECT_EQ(halves.left, 3) << "halves round away from zero";
    EXPECT_EQ(halves.top, -3);
    EXPECT_EQ(halves.right, 1);

    // Each side is compared on its own: left is raised from 1 to 2, while top keeps its 5. AtMost
    // below works the same way downwards, taking 10 to 5 and leaving 1.
    const Margins raised = AtLeast(Margins{1, 5, 0, 2}, Margins{2, 2, 2, 2});
    EXPECT_DOUBLE_EQ(raised.left, 2);
    EXPECT_DOUBLE_EQ(raised.top, 5);
    const RECT lowered = AtMost(RECT{10, 1, 10, 1}, RECT{5, 5, 5, 5});
    EXPECT_EQ(lowered.left, 5);
    EXPECT_EQ(lowered.top, 1);
}

} // namespace
} // namespace tesmora::platform
