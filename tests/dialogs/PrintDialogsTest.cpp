// The print and page-setup dialogs of cCommonDialog on the scripted platform:
// the request each call builds and what it makes of each answer.
#include "dialogs/cCommonDialog.h"
#include "platform/DialogErrors.h"
#include "platform/PrintRecords.h"
#include "support/FakePlatform.h"
#include "support/NamedRows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tesmora {
namespace {

using namespace platform;
using testing::FakePlatform;

/// The members of a settings record that the dialogs read.
struct DevModeValues {
    // The order of these members matters, because the tests fill them by position: {5,
    // DMCOLLATE_TRUE} sets copies and collation and leaves portrait, A4 and 600 as they are.
    SHORT copies = 1;
    SHORT collate = DMCOLLATE_FALSE;
    SHORT orientation = DMORIENT_PORTRAIT;
    SHORT paperSize = DMPAPER_A4;
    SHORT printQuality = 600;
};

/// A settings block of `blockSize` bytes holding `values` at the published
/// offsets, written byte by byte rather than through DEVMODEA so that the
/// record's layout is checked too. Bytes past the members read are 0xEE.
HGLOBAL MakeDevModeBlock(GlobalMemory& memory, const DevModeValues& values,
                         std::size_t blockSize = 156) {
    // The scratch record is at least 156 bytes long even for a smaller block, so that the writes
    // below stay inside it. The copy further down then takes just the first blockSize bytes, which
    // is how a block can end in the middle of a member.
    std::vector<unsigned char> record(std::max<std::size_t>(blockSize, 156), 0xEE);
    std::fill(record.begin(), record.begin() + 122, 0);
    const auto put = [&record](std::size_t offset, SHORT value) {
        // Copying the bytes avoids any alignment demand on the offset and keeps the machine's own
        // byte order, on which the row that cuts the copies in half depends.
        std::memcpy(record.data() + offset, &value, sizeof(value));
    };
    put(44, values.orientation);
    put(46, values.paperSize);
    put(54, values.copies);
    put(58, values.printQuality);
    put(68, values.collate);
    const HGLOBAL block = memory.GlobalAlloc(blockSize);
    // An empty block has nothing to copy, and skipping it avoids handing memcpy a pointer that may
    // be null, which is undefined even for zero bytes.
    if (blockSize != 0) {
        std::memcpy(memory.GlobalLock(block), record.data(), blockSize);
        memory.GlobalUnlock(block);
    }
    // The caller puts the handle into the dialog's answer and does not free it. Releasing the
    // block is then the wrapper's task, which several tests check through BlockCount.
    return block;
}

/// A printer object that records each write; it lacks the names in `missing`
/// and throws something that is not even an exception for those in `refusing`.
class RecordingPrinter final : public IPrinterObject {
public:
    std::vector<std::pair<std::string, SHORT>> attempts;
    std::vector<std::pair<std::string, SHORT>> written;
    std::set<std::string> missing;
    std::set<std::string> refusing;

    void PutProperty(std::string_view name, SHORT value) override {
        // The attempt is noted before either throw, so a test can tell a write that failed from
        // one that was not tried. A name reaches written only when neither set holds it.
        attempts.emplace_back(std::string(name), value);
        if (missing.count(std::string(name)) != 0) {
            throw std::runtime_error("no such property");
        }
        if (refusing.count(std::string(name)) != 0) {
            // An int does not derive from std::exception, so a handler for std::exception alone
            // would let it through. FailedPrinterWritesAreIgnored depends on this.
            throw 380;
        }
        written.emplace_back(std::string(name), value);
    }
};

using Writes = std::vector<std::pair<std::string, SHORT>>;

// Used to show that a call left its arguments alone. Printer is compared as a pointer, not by what
// the object holds. A member missing from this list could change without these tests noticing, so
// extend it along with the argument record.
bool SameArgs(const PrintDlgArgs& a, const PrintDlgArgs& b) {
    return a.hdc == b.hdc && a.PrintRange == b.PrintRange &&
           a.DisablePageNumbers == b.DisablePageNumbers && a.FromPage == b.FromPage &&
           a.ToPage == b.ToPage && a.DisableSelection == b.DisableSelection &&
           a.Copies == b.Copies && a.ShowPrintToFile == b.ShowPrintToFile &&
           a.DisablePrintToFile == b.DisablePrintToFile && a.PrintToFile == b.PrintToFile &&
           a.Collate == b.Collate && a.PreventWarning == b.PreventWarning && a.Owner == b.Owner &&
           a.Printer == b.Printer && a.Flags == b.Flags;
}

bool SameArgs(const PageSetupDlgArgs& a, const PageSetupDlgArgs& b) {
    return a.Owner == b.Owner && a.DisableMargins == b.DisableMargins &&
           a.DisableOrientation == b.DisableOrientation && a.DisablePaper == b.DisablePaper &&
           a.DisablePrinter == b.DisablePrinter && a.LeftMargin == b.LeftMargin &&
           a.MinLeftMargin == b.MinLeftMargin && a.RightMargin == b.RightMargin &&
           a.MinRightMargin == b.MinRightMargin && a.TopMargin == b.TopMargin &&
           a.MinTopMargin == b.MinTopMargin && a.BottomMargin == b.BottomMargin &&
           a.MinBottomMargin == b.MinBottomMargin && a.PaperSize == b.PaperSize &&
           a.Orientation == b.Orientation && a.PrintQuality == b.PrintQuality &&
           a.Units == b.Units && a.Printer == b.Printer && a.Flags == b.Flags;
}

class PrintDialogsTest : public ::testing::Test {
protected:
    // The platform must be declared before the dialog, because members are built in order of
    // declaration and the dialog is constructed from it.
    FakePlatform fake;
    cCommonDialog dialog{fake};
    // Stays empty until the scripted dialog runs, so that ASSERT_TRUE on it tells a dialog that
    // was not opened from a request full of zeros.
    std::optional<PRINTDLGA> printRequest;
    std::optional<PAGESETUPDLGA> pageSetupRequest;

    /// Answers the print dialog with `result`, after `answer` has written into
    /// the request; remembers the request as the wrapper built it.
    void ScriptPrint(BOOL result, std::function<void(PRINTDLGA&)> answer = {}) {
        // The result and the answer are captured by value because the stored function outlives
        // this call. An answer that captures a test's locals by reference must still be replaced,
        // or no longer used, once those locals are gone; the loops do this by scripting the dialog
        // again for each row.
        fake.onPrintDlg = [this, result, answer](PRINTDLGA& request) {
            // The copy has to come before the answer runs, since the answer writes into the same
            // record.
            printRequest = request;
            if (answer) {
                answer(request);
            }
            return result;
        };
    }

    // The page-setup twin of ScriptPrint, with its own slot and its own copy of the request, so
    // that scripting one dialog leaves the other's answer in place.
    void ScriptPageSetup(BOOL result, std::function<void(PAGESETUPDLGA&)> answer = {}) {
        fake.onPageSetupDlg = [this, result, answer](PAGESETUPDLGA& request) {
            pageSetupRequest = request;
            if (answer) {
                answer(request);
            }
            return result;
        };
    }

    /// Leaves the object's status non-zero, as a failed dialog does.
    void FailOnce() {
        fake.extendedError = PDERR_NODEFAULTPRN;
        ScriptPrint(2);
        PrintDlgArgs args;
        dialog.VBPrintDlg(args);
        ASSERT_EQ(dialog.APIReturn(), 2);
        ASSERT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(PDERR_NODEFAULTPRN));
        // The next dialog leaves its own code; a plain cancel leaves none.
        fake.extendedError = 0;
    }
};

// ---- Print dialog: the request ----

TEST_F(PrintDialogsTest, PrintRequestStartsFromZeroWithTheFixedMembers) {
    ScriptPrint(0);
    PrintDlgArgs args;
    dialog.VBPrintDlg(args);

    ASSERT_TRUE(printRequest);
    const PRINTDLGA& r = *printRequest;
    // This is the byte-packed 32-bit size: six members of 4 bytes, five of 2 and eight of 4 give
    // 24 + 10 + 32 = 66. With ordinary alignment the five WORDs would be followed by padding and
    // the size would be 68. The platform uses this member to recognise the record.
    EXPECT_EQ(r.lStructSize, 66u);
    EXPECT_EQ(r.hwndOwner, 0);
    EXPECT_EQ(r.hDevMode, 0);
    EXPECT_EQ(r.hDevNames, 0);
    EXPECT_EQ(r.hDC, 0);
    // Of these bits, 0x180000 comes from the defaults that hide and disable printing to a file.
    // The remaining 0x40100 is still there when that choice is shown and usable, as a row of the
    // flag table shows.
    EXPECT_EQ(r.Flags, 0x1C0100u);
    EXPECT_EQ(r.nFromPage, 1);
    // The default last page is -1, and its 16-bit pattern read without a sign is 65535, the same
    // as the highest page allowed below.
    EXPECT_EQ(r.nToPage, 65535);
    EXPECT_EQ(r.nMinPage, 1);
    EXPECT_EQ(r.nMaxPage, 65535);
    EXPECT_EQ(r.nCopies, 0);
    EXPECT_EQ(r.hInstance, 0);
    EXPECT_EQ(r.lCustData, 0);
    EXPECT_EQ(r.lpfnPrintHook, nullptr);
    EXPECT_EQ(r.lpfnSetupHook, nullptr);
    EXPECT_EQ(r.lpPrintTemplateName, nullptr);
    EXPECT_EQ(r.lpSetupTemplateName, nullptr);
    EXPECT_EQ(r.hPrintTemplate, 0);
    EXPECT_EQ(r.hSetupTemplate, 0);
}

struct PrintFlagCase {
    // The generator passes this on unchanged as the test's name, so it must consist of letters,
    // digits and underscores. The row names used with SCOPED_TRACE are free of that rule.
    const char* name;
    std::function<void(PrintDlgArgs&)> set;
    DWORD flags;
};

using tesmora::testing::PrintTo;

// The parameter interface is added to the fixture instead of deriving from TestWithParam, which
// would bring in a second ::testing::Test base.
class PrintFlagWordTest : public PrintDialogsTest,
                          public ::testing::WithParamInterface<PrintFlagCase> {};

// The word is the bits given by the arguments joined with the caller's Flags, less 0xF000. A
// caller's 0x1000 | 0x8000 | 0x4 thus adds just 0x4 and gives 0x1C0104, and -1 becomes 0xFFFF0FFF.
// The range numbers cross over on the way: range 1 sets bit 0x2, range 2 sets bit 0x1, and the
// other values tried set neither.
TEST_P(PrintFlagWordTest, IsBuiltFromTheArgumentsWithHooksAndTemplatesCleared) {
    ScriptPrint(0);
    PrintDlgArgs args;
    GetParam().set(args);
    dialog.VBPrintDlg(args);
    ASSERT_TRUE(printRequest);
    EXPECT_EQ(printRequest->Flags, GetParam().flags)
        << std::hex << "got 0x" << printRequest->Flags << ", want 0x" << GetParam().flags;
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintFlagWordTest,
    ::testing::Values(
        PrintFlagCase{"Defaults", [](PrintDlgArgs&) {}, 0x1C0100},
        PrintFlagCase{"PrintToFileShownAndUsable",
                      [](PrintDlgArgs& a) {
                          // Both settings are needed to reach 0x40100, because each default
                          // contributes a bit of its own.
                          a.ShowPrintToFile = true;
                          a.DisablePrintToFile = false;
                      },
                      0x40100},
        PrintFlagCase{"RangeOnePicksPageNumbers", [](PrintDlgArgs& a) { a.PrintRange = 1; },
                      0x1C0102},
        PrintFlagCase{"RangeTwoPicksSelection", [](PrintDlgArgs& a) { a.PrintRange = 2; },
                      0x1C0101},
        PrintFlagCase{"RangeThreeAddsNothing", [](PrintDlgArgs& a) { a.PrintRange = 3; }, 0x1C0100},
        PrintFlagCase{"RangeMinusOneAddsNothing", [](PrintDlgArgs& a) { a.PrintRange = -1; },
                      0x1C0100},
        PrintFlagCase{"EveryOtherBoolean",
                      [](PrintDlgArgs& a) {
                          // These five add 0x8, 0x4, 0x20, 0x10 and 0x80 in the order written,
                          // 0xBC together, so the whole word is 0x1C01BC.
                          a.DisablePageNumbers = true;
                          a.DisableSelection = true;
                          a.PrintToFile = true;
                          a.Collate = true;
                          a.PreventWarning = true;
                      },
                      0x1C0100 | 0x8 | 0x4 | 0x20 | 0x10 | 0x80},
        PrintFlagCase{"HookAndTemplateNeverReachTheRequest",
                      [](PrintDlgArgs& a) { a.Flags = 0x1000 | 0x8000 | 0x4; }, 0x1C0104},
        PrintFlagCase{"AllFourHookAndTemplateBits", [](PrintDlgArgs& a) { a.Flags = 0xF000; },
                      0x1C0100},
        PrintFlagCase{"OtherCallerBitsPassUnchanged",
                      [](PrintDlgArgs& a) { a.Flags = 0x10000 | 0x20000 | 0x40 | 0x400; },
                      0x1C0100 | 0x10000 | 0x20000 | 0x40 | 0x400},
        PrintFlagCase{"FalseBooleanRemovesNothing",
                      [](PrintDlgArgs& a) {
                          // The booleans can add bits but not take them away: both ask for a
                          // usable file choice, yet the caller's own two bits stay in the word.
                          a.DisablePrintToFile = false;
                          a.ShowPrintToFile = true;
                          a.Flags = 0x80000 | 0x100000;
                      },
                      0x1C0100},
        PrintFlagCase{"EveryBitOfANegativeWord", [](PrintDlgArgs& a) { a.Flags = -1; },
                      0xFFFF0FFF}),
    [](const ::testing::TestParamInfo<PrintFlagCase>& row) { return row.param.name; });

TEST_F(PrintDialogsTest, OwnerIsPassedUnchanged) {
    // Negative values are included because a handle is just a bit pattern here; the wrapper must
    // not treat them as missing or out of range.
    for (const std::int32_t owner : {0, -1, 0x1234, -2}) {
        SCOPED_TRACE(owner);
        ScriptPrint(0);
        PrintDlgArgs args;
        args.Owner = owner;
        dialog.VBPrintDlg(args);
        ASSERT_TRUE(printRequest);
        EXPECT_EQ(printRequest->hwndOwner, owner);
    }
}

// ---- Print dialog: the page fields ----

TEST_F(PrintDialogsTest, PagesGoOutAsTheir16BitPatterns) {
    // A page is cut to its low 16 bits: -2 goes out as 65536 - 2 = 65534, and -32768 as 0x8000.
    // The second row holds both ends of the accepted range.
    const struct {
        std::int32_t from, to;
        WORD fromField, toField;
    } rows[] = {
        {1, -1, 1, 65535},
        {-32768, 32767, 0x8000, 0x7FFF},
        {0, 0, 0, 0},
        {-2, 12, 65534, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + ".." + std::to_string(row.to));
        ScriptPrint(0);
        PrintDlgArgs args;
        args.FromPage = row.from;
        args.ToPage = row.to;
        dialog.VBPrintDlg(args);
        ASSERT_TRUE(printRequest);
        EXPECT_EQ(printRequest->nFromPage, row.fromField);
        EXPECT_EQ(printRequest->nToPage, row.toField);
    }
}

TEST_F(PrintDialogsTest, PageOutside16BitsOverflowsBeforeAnyDialog) {
    // The limit is that of a signed 16-bit number, although the field itself is unsigned. So 40000
    // and 65535 are refused even though a WORD could hold them, and the highest page has to be
    // passed as -1.
    const struct {
        const char* name;
        std::int32_t from, to;
    } rows[] = {
        {"ToPage 40000", 1, 40000},
        {"ToPage 32768", 1, 32768},
        {"FromPage -32769", -32769, -1},
        {"FromPage 65535", 65535, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from a non-zero status makes the zeros checked below meaningful: they show that
        // the status is cleared before the pages are converted, not after.
        FailOnce();
        const int dialogsBefore = fake.dialogCalls;
        RecordingPrinter printer;
        PrintDlgArgs args;
        args.FromPage = row.from;
        args.ToPage = row.to;
        args.Printer = &printer;
        const PrintDlgArgs before = args;

        EXPECT_THROW(dialog.VBPrintDlg(args), std::overflow_error);
        EXPECT_EQ(fake.dialogCalls, dialogsBefore);
        EXPECT_TRUE(SameArgs(args, before));
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        EXPECT_TRUE(printer.attempts.empty());
    }
}

TEST_F(PrintDialogsTest, ReturnedPagesAreReadAsSigned16BitValues) {
    // The way back mirrors the way out: 65535 is read as -1, and 40000 as 40000 - 65536 = -25536.
    // A -1 that the dialog leaves untouched therefore returns to the caller as -1.
    const struct {
        WORD fromField, toField;
        std::int32_t from, to;
    } rows[] = {
        {1, 65535, 1, -1},
        {7, 9, 7, 9},
        {32767, 32768, 32767, -32768},
        {40000, 0, 40000 - 65536, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.fromField) + ".." + std::to_string(row.toField));
        ScriptPrint(1, [&](PRINTDLGA& r) {
            r.nFromPage = row.fromField;
            r.nToPage = row.toField;
        });
        PrintDlgArgs args;
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.FromPage, row.from);
        EXPECT_EQ(args.ToPage, row.to);
    }
}

// ---- Print dialog: a confirmed dialog ----

TEST_F(PrintDialogsTest, ConfirmedPrintHandsBackEveryChoiceAndUpdatesThePrinter) {
    // The handles are kept outside the answer so that the test can still ask the memory about them
    // once the call has ended.
    HGLOBAL block = 0;
    HGLOBAL names = 0;
    ScriptPrint(1, [&](PRINTDLGA& r) {
        r.hDC = 0x2222;
        r.Flags = PD_PAGENUMS | PD_PRINTTOFILE | PD_RETURNDC;
        r.nFromPage = 3;
        r.nToPage = 8;
        block = MakeDevModeBlock(
            fake.memory, {4, DMCOLLATE_TRUE, DMORIENT_LANDSCAPE, DMPAPER_LETTER, DMRES_HIGH});
        names = fake.memory.GlobalAlloc(40);
        r.hDevMode = block;
        r.hDevNames = names;
    });
    RecordingPrinter printer;
    PrintDlgArgs args;
    // These stale values differ from the answer, so the checks below fail if a member is not
    // handed back.
    args.hdc = 77;
    args.Copies = 99;
    args.Printer = &printer;

    EXPECT_TRUE(dialog.VBPrintDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    // With a result of 1 there is no error to look up, so the platform must not be asked for a
    // code at all.
    EXPECT_EQ(fake.extendedErrorCalls, 0);
    EXPECT_EQ(args.hdc, 0x2222);
    EXPECT_EQ(args.PrintRange, 1);
    EXPECT_EQ(args.FromPage, 3);
    EXPECT_EQ(args.ToPage, 8);
    EXPECT_TRUE(args.PrintToFile);
    EXPECT_EQ(args.Copies, 4);
    EXPECT_TRUE(args.Collate);
    EXPECT_EQ(args.Printer, &printer);
    // The comparison fixes the order of the writes as well as their values. Collation is handed
    // back through the arguments but is not among the properties written to the printer.
    EXPECT_EQ(printer.written, (Writes{{"Copies", 4},
                                       {"Orientation", DMORIENT_LANDSCAPE},
                                       {"PaperSize", DMPAPER_LETTER},
                                       {"PrintQuality", DMRES_HIGH}}));
    // The blocks answered this call alone and are gone with it.
    EXPECT_EQ(fake.memory.LockCount(block), 0);
    EXPECT_EQ(fake.memory.GlobalSize(block), 0u);
    // The block of names plays no part in the results, yet it came with the answer and has to be
    // freed as well.
    EXPECT_EQ(fake.memory.GlobalSize(names), 0u);
    EXPECT_EQ(fake.memory.BlockCount(), 0u);
}

TEST_F(PrintDialogsTest, ReturnedFlagsGiveRangeAndPrintToFile) {
    // When both range bits are set, page numbers win over the selection. With neither, the range
    // becomes 0.
    const struct {
        const char* name;
        DWORD flags;
        std::int32_t range;
        bool toFile;
    } rows[] = {
        {"both range bits", PD_PAGENUMS | PD_SELECTION, 1, false},
        {"selection", PD_SELECTION | PD_PRINTTOFILE, 2, true},
        {"all pages", PD_RETURNDC | PD_COLLATE, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptPrint(1, [&](PRINTDLGA& r) { r.Flags = row.flags; });
        PrintDlgArgs args;
        // Both arguments go in set, so the rows that expect 0 or false prove that the old values
        // are replaced and not merely added to.
        args.PrintRange = 2;
        args.PrintToFile = true;
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.PrintRange, row.range);
        EXPECT_EQ(args.PrintToFile, row.toFile);
    }
}

TEST_F(PrintDialogsTest, CollateComesFromTheSettingsRecordAlone) {
    // Exactly DMCOLLATE_TRUE counts as collated, so 2 and -1 give false although they are
    // non-zero. The third row sets PD_COLLATE against the record, and the record wins; the flag
    // counts only where there is no settings block, as a later test shows.
    const struct {
        SHORT dmCollate;
        bool collateIn;
        DWORD flags;
        bool collateOut;
    } rows[] = {
        {DMCOLLATE_TRUE, false, 0, true},
        {DMCOLLATE_FALSE, true, 0, false},
        {DMCOLLATE_FALSE, true, PD_COLLATE, false},
        {2, true, 0, false},
        {-1, true, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dmCollate);
        ScriptPrint(1, [&](PRINTDLGA& r) {
            r.Flags = row.flags;
            DevModeValues values;
            values.collate = row.dmCollate;
            r.hDevMode = MakeDevModeBlock(fake.memory, values);
        });
        PrintDlgArgs args;
        args.Collate = row.collateIn;
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.Collate, row.collateOut);
    }
}

TEST_F(PrintDialogsTest, FailedPrinterWritesAreIgnored) {
    ScriptPrint(1, [&](PRINTDLGA& r) {
        r.hDevMode =
            MakeDevModeBlock(fake.memory, {2, DMCOLLATE_FALSE, DMORIENT_PORTRAIT, DMPAPER_A3, 300});
    });
    RecordingPrinter printer;
    // The two names fail in different ways, one with a standard exception and one with a thrown
    // int. PaperSize and PrintQuality must still be tried after the failures before them, so a
    // failure has to be caught for each write and not around the whole group.
    printer.missing = {"Orientation"};
    printer.refusing = {"PaperSize"};
    PrintDlgArgs args;
    args.Printer = &printer;

    EXPECT_TRUE(dialog.VBPrintDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(printer.attempts, (Writes{{"Copies", 2},
                                        {"Orientation", DMORIENT_PORTRAIT},
                                        {"PaperSize", DMPAPER_A3},
                                        {"PrintQuality", 300}}));
    EXPECT_EQ(printer.written, (Writes{{"Copies", 2}, {"PrintQuality", 300}}));
    // The copies come back whatever happens at the printer object, as they are read from the
    // record and not from the printer.
    EXPECT_EQ(args.Copies, 2);
}

TEST_F(PrintDialogsTest, WithoutAPrinterObjectCopiesAndCollateStillComeBack) {
    ScriptPrint(1, [&](PRINTDLGA& r) {
        r.hDevMode = MakeDevModeBlock(fake.memory, {5, DMCOLLATE_TRUE});
    });
    PrintDlgArgs args;
    EXPECT_TRUE(dialog.VBPrintDlg(args));
    EXPECT_EQ(args.Printer, nullptr);
    EXPECT_EQ(args.Copies, 5);
    EXPECT_TRUE(args.Collate);
}

// Whatever the block's size or state, the wrapper reads only what the block
// holds; the sanitizer build turns any read past it into a failure.
TEST_F(PrintDialogsTest, SettingsBlockIsReadNoFurtherThanItGoes) {
    // The two bytes of the copies differ, so a half read can be told from a whole one: 0x0102 is
    // stored as 0x02, then 0x01.
    const DevModeValues values{0x0102, DMCOLLATE_TRUE, DMORIENT_LANDSCAPE, DMPAPER_LEGAL, 150};
    // Bytes beyond the block count as zero. The copies take up bytes 54 and 55, so a block of 55
    // bytes gives 0x02 and one of 56 gives 0x0102; the collation takes up 68 and 69 and needs 70.
    // An empty block still counts as a block: it gives 0 copies, not the 1 that a missing block
    // falls back to.
    const struct {
        const char* name;
        std::size_t size;
        SHORT copies;
        bool collate;
    } rows[] = {
        {"empty block", 0, 0, false},
        {"one byte", 1, 0, false},
        {"ends before the copies", 54, 0, false},
        {"ends inside the copies, after their low byte", 55, 0x02, false},
        {"ends after the copies", 56, 0x0102, false},
        {"ends before the collation", 68, 0x0102, false},
        {"ends after the collation", 70, 0x0102, true},
        {"exactly the bytes read", 122, 0x0102, true},
        {"the whole record", 156, 0x0102, true},
        {"a record with driver data", 4096, 0x0102, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HGLOBAL block = 0;
        ScriptPrint(1, [&](PRINTDLGA& r) {
            block = MakeDevModeBlock(fake.memory, values, row.size);
            r.hDevMode = block;
        });
        PrintDlgArgs args;
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.Copies, row.copies);
        EXPECT_EQ(args.Collate, row.collate);
        EXPECT_EQ(fake.memory.LockCount(block), 0);
        EXPECT_EQ(fake.memory.BlockCount(), 0u);
    }
}

TEST_F(PrintDialogsTest, ConfirmedWithoutSettingsBlockFallsBackOnTheRequest) {
    // With no block to read, the copies come from nCopies, with 0 raised to 1, and the collation
    // from PD_COLLATE. The last row shows that a handle the memory does not know is treated like
    // no handle at all.
    const struct {
        const char* name;
        HGLOBAL devMode;
        WORD nCopies;
        DWORD flags;
        std::int16_t copies;
        bool collate;
    } rows[] = {
        {"no block, nothing said", 0, 0, 0, 1, false},
        {"no block, copies in the request", 0, 3, PD_COLLATE, 3, true},
        {"a handle that names no block", 0x7770, 2, 0, 2, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptPrint(1, [&](PRINTDLGA& r) {
            r.hDevMode = row.devMode;
            r.nCopies = row.nCopies;
            r.Flags = row.flags;
        });
        RecordingPrinter printer;
        PrintDlgArgs args;
        // The argument starts as the opposite of what is expected, so leaving it untouched would
        // fail every row.
        args.Collate = !row.collate;
        args.Printer = &printer;
        EXPECT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.Copies, row.copies);
        EXPECT_EQ(args.Collate, row.collate);
        // The fallback serves the arguments alone. Without a record there is no orientation, paper
        // size or quality to pass on, and the printer is not given the copies either.
        EXPECT_TRUE(printer.attempts.empty());
    }
}

// ---- Print dialog: cancel and failure ----

TEST_F(PrintDialogsTest, PrintNotConfirmedChangesNothing) {
    // Every result but 1 fetches the code, 0 included: the real dialog fails
    // with 0 too (no default printer, a bad record), and a plain cancel
    // leaves 0.
    const struct {
        const char* name;
        BOOL result;
        DWORD platformError; // what CommDlgExtendedError answers
        std::int32_t apiReturn;
        std::int32_t extendedError;
    } rows[] = {
        {"closed without a choice", 0, 0, 0, 0},
        {"failed with 0", 0, PDERR_NODEFAULTPRN, 0, static_cast<std::int32_t>(PDERR_NODEFAULTPRN)},
        {"failed", 2, PDERR_PRINTERNOTFOUND, 2, static_cast<std::int32_t>(PDERR_PRINTERNOTFOUND)},
        {"failed with a negative result", -7, PDERR_PRINTERNOTFOUND, -7,
         static_cast<std::int32_t>(PDERR_PRINTERNOTFOUND)},
        {"a result whose low 16 bits are 0", 0x10000, 0, 0, 0},
        {"a result whose low 16 bits are -1", 0x1FFFF, PDERR_PRINTERNOTFOUND, -1,
         static_cast<std::int32_t>(PDERR_PRINTERNOTFOUND)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fake.extendedError = row.platformError;
        // The counter is reset for each row so that the check below can ask for exactly one lookup
        // per call.
        fake.extendedErrorCalls = 0;
        // The dialog writes a whole answer, which must not be taken.
        ScriptPrint(row.result, [&](PRINTDLGA& r) {
            r.hDC = 0x3333;
            r.Flags = PD_SELECTION | PD_PRINTTOFILE;
            r.nFromPage = 4;
            r.nToPage = 5;
            r.hDevMode = MakeDevModeBlock(fake.memory, {9, DMCOLLATE_TRUE});
        });
        RecordingPrinter printer;
        PrintDlgArgs args;
        // None of these values equals its counterpart in the answer, so taking over even one of
        // them would show in SameArgs.
        args.hdc = 11;
        args.PrintRange = 1;
        args.FromPage = 2;
        args.ToPage = 3;
        args.Copies = 7;
        args.Printer = &printer;
        const PrintDlgArgs before = args;

        EXPECT_FALSE(dialog.VBPrintDlg(args));
        EXPECT_EQ(dialog.APIReturn(), row.apiReturn);
        EXPECT_EQ(dialog.ExtendedError(), row.extendedError);
        EXPECT_EQ(fake.extendedErrorCalls, 1);
        EXPECT_TRUE(SameArgs(args, before));
        EXPECT_TRUE(printer.attempts.empty());
    }
}

TEST_F(PrintDialogsTest, EachCallStartsWithAClearStatus) {
    FailOnce();
    // FailOnce leaves a dialog that answers 2, so the cancel has to be scripted after it.
    ScriptPrint(0);
    PrintDlgArgs args;
    EXPECT_FALSE(dialog.VBPrintDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

// ---- Page-setup dialog: the request ----

TEST_F(PrintDialogsTest, PageSetupRequestStartsFromZeroWithTheFixedMembers) {
    ScriptPageSetup(0);
    PageSetupDlgArgs args;
    dialog.VBPageSetupDlg(args);

    ASSERT_TRUE(pageSetupRequest);
    const PAGESETUPDLGA& r = *pageSetupRequest;
    // Five members of 4 bytes, a POINT of 8, two RECTs of 16 and six more members of 4 bytes give
    // 20 + 8 + 32 + 24 = 84. Here every part is a multiple of 4, so packing makes no difference,
    // unlike in the print record.
    EXPECT_EQ(r.lStructSize, 84u);
    EXPECT_EQ(r.hwndOwner, 0);
    EXPECT_EQ(r.hDevMode, 0);
    EXPECT_EQ(r.hDevNames, 0);
    // Of these bits, 0x4 belongs to Units 0 and gives way to 0x8 for other units, as the flag
    // table shows. The 0x3 is present with either.
    EXPECT_EQ(r.Flags, 0x7u);
    EXPECT_EQ(r.ptPaperSize.x, 0);
    EXPECT_EQ(r.ptPaperSize.y, 0);
    for (const RECT& rect : {r.rtMargin, r.rtMinMargin}) {
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 0);
        EXPECT_EQ(rect.bottom, 0);
    }
    EXPECT_EQ(r.hInstance, 0);
    EXPECT_EQ(r.lCustData, 0);
    EXPECT_EQ(r.lpfnPageSetupHook, nullptr);
    EXPECT_EQ(r.lpfnPagePaintHook, nullptr);
    EXPECT_EQ(r.lpPageSetupTemplateName, nullptr);
    EXPECT_EQ(r.hPageSetupTemplate, 0);
}

struct PageSetupFlagCase {
    const char* name;
    std::function<void(PageSetupDlgArgs&)> set;
    DWORD flags;
};

class PageSetupFlagWordTest : public PrintDialogsTest,
                              public ::testing::WithParamInterface<PageSetupFlagCase> {};

// The caller's Flags are joined in as for the print dialog, but other bits are removed: 0x2000,
// 0x8000 and 0x40000, together 0x4A000, which turns -1 into 0xFFFB5FFF. The neighbouring 0x80000
// passes. A caller's 0x8 is kept beside the 0x4 that Units 0 sets, which is how 0x2040F comes
// about.
TEST_P(PageSetupFlagWordTest, IsBuiltFromTheArgumentsWithHooksAndTemplateCleared) {
    ScriptPageSetup(0);
    PageSetupDlgArgs args;
    GetParam().set(args);
    dialog.VBPageSetupDlg(args);
    ASSERT_TRUE(pageSetupRequest);
    EXPECT_EQ(pageSetupRequest->Flags, GetParam().flags)
        << std::hex << "got 0x" << pageSetupRequest->Flags << ", want 0x" << GetParam().flags;
}

INSTANTIATE_TEST_SUITE_P(
    PageSetup, PageSetupFlagWordTest,
    ::testing::Values(
        PageSetupFlagCase{"Defaults", [](PageSetupDlgArgs&) {}, 0x7},
        PageSetupFlagCase{"UnitsOne", [](PageSetupDlgArgs& a) { a.Units = 1; }, 0xB},
        PageSetupFlagCase{"UnitsTwo", [](PageSetupDlgArgs& a) { a.Units = 2; }, 0xB},
        PageSetupFlagCase{"UnitsMinusOne", [](PageSetupDlgArgs& a) { a.Units = -1; }, 0xB},
        PageSetupFlagCase{"AllFourDisabled",
                          [](PageSetupDlgArgs& a) {
                              // Together the four add 0x330 to the default 0x7.
                              a.DisableMargins = true;
                              a.DisableOrientation = true;
                              a.DisablePaper = true;
                              a.DisablePrinter = true;
                          },
                          0x337},
        PageSetupFlagCase{"HooksNeverReachTheRequest",
                          [](PageSetupDlgArgs& a) { a.Flags = 0x2000 | 0x40000 | 0x80000; },
                          0x80007},
        PageSetupFlagCase{"TemplateNeverReachesTheRequest",
                          [](PageSetupDlgArgs& a) { a.Flags = 0x8000; }, 0x7},
        PageSetupFlagCase{"OtherCallerBitsPassUnchanged",
                          [](PageSetupDlgArgs& a) { a.Flags = 0x20000 | 0x400 | 0x8; }, 0x2040F},
        PageSetupFlagCase{"EveryBitOfANegativeWord", [](PageSetupDlgArgs& a) { a.Flags = -1; },
                          0xFFFB5FFF}),
    [](const ::testing::TestParamInfo<PageSetupFlagCase>& row) { return row.param.name; });

TEST_F(PrintDialogsTest, PageSetupOwnerIsPassedUnchanged) {
    for (const std::int32_t owner : {0, -1, 0x1234}) {
        SCOPED_TRACE(owner);
        ScriptPageSetup(0);
        PageSetupDlgArgs args;
        args.Owner = owner;
        dialog.VBPageSetupDlg(args);
        ASSERT_TRUE(pageSetupRequest);
        EXPECT_EQ(pageSetupRequest->hwndOwner, owner);
    }
}

// ---- Page-setup dialog: margins ----

TEST_F(PrintDialogsTest, MarginsGoOutScaledByTheUnit) {
    // Units 0 multiplies by 1000 and the other values tried multiply by 100, so 3 inches go out as
    // 3000 and 25 millimetres as 2500. The largest rows sit right at the limit: 2147483 * 1000 =
    // 2147483000 still fits in 32 bits, while one inch more does not. In the last row the caller's
    // 0x8 changes the flag word but not the scale.
    const struct {
        const char* name;
        std::int32_t units;
        std::int32_t flags;
        // The order is that of a RECT, left, top, right, bottom, so that the inputs line up with
        // the two rectangles expected in the same row.
        std::int32_t left, top, right, bottom, minLeft, minTop, minRight, minBottom;
        RECT margin, minMargin;
    } rows[] = {
        {"inches",
         0,
         0,
         1,
         2,
         3,
         4,
         5,
         6,
         7,
         8,
         {1000, 2000, 3000, 4000},
         {5000, 6000, 7000, 8000}},
        {"millimetres",
         1,
         0,
         25,
         10,
         -3,
         0,
         1,
         2,
         3,
         4,
         {2500, 1000, -300, 0},
         {100, 200, 300, 400}},
        {"the largest inches",
         0,
         0,
         0,
         2147483,
         0,
         -2147483,
         0,
         0,
         0,
         0,
         {0, 2147483000, 0, -2147483000},
         {0, 0, 0, 0}},
        {"the largest millimetres",
         5,
         0,
         21474836,
         0,
         -21474836,
         0,
         0,
         0,
         0,
         0,
         {2147483600, 0, -2147483600, 0},
         {0, 0, 0, 0}},
        {"Units alone picks the scale",
         0,
         0x8,
         2,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         {2000, 0, 0, 0},
         {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptPageSetup(0);
        PageSetupDlgArgs args;
        args.Units = row.units;
        args.Flags = row.flags;
        args.LeftMargin = row.left;
        args.TopMargin = row.top;
        args.RightMargin = row.right;
        args.BottomMargin = row.bottom;
        args.MinLeftMargin = row.minLeft;
        args.MinTopMargin = row.minTop;
        args.MinRightMargin = row.minRight;
        args.MinBottomMargin = row.minBottom;
        dialog.VBPageSetupDlg(args);
        ASSERT_TRUE(pageSetupRequest);
        const RECT& m = pageSetupRequest->rtMargin;
        const RECT& n = pageSetupRequest->rtMinMargin;
        EXPECT_EQ(m.left, row.margin.left);
        EXPECT_EQ(m.top, row.margin.top);
        EXPECT_EQ(m.right, row.margin.right);
        EXPECT_EQ(m.bottom, row.margin.bottom);
        EXPECT_EQ(n.left, row.minMargin.left);
        EXPECT_EQ(n.top, row.minMargin.top);
        EXPECT_EQ(n.right, row.minMargin.right);
        EXPECT_EQ(n.bottom, row.minMargin.bottom);
    }
}

TEST_F(PrintDialogsTest, MarginOutside32BitsOverflowsBeforeAnyDialog) {
    const struct {
        const char* name;
        std::int32_t units;
        // A pointer to member lets each row push a single margin over the limit while the others
        // keep their defaults. The rows cover ordinary and minimum margins, since both kinds are
        // scaled.
        std::int32_t PageSetupDlgArgs::*margin;
        std::int32_t value;
    } rows[] = {
        {"top 2147484 inches", 0, &PageSetupDlgArgs::TopMargin, 2147484},
        {"left -2147484 inches", 0, &PageSetupDlgArgs::LeftMargin, -2147484},
        {"min right 21474837 mm", 1, &PageSetupDlgArgs::MinRightMargin, 21474837},
        {"min bottom -21474837 mm", 3, &PageSetupDlgArgs::MinBottomMargin, -21474837},
        {"bottom at the 32-bit limit", 1, &PageSetupDlgArgs::BottomMargin, 2147483647},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FailOnce();
        const int dialogsBefore = fake.dialogCalls;
        RecordingPrinter printer;
        PageSetupDlgArgs args;
        args.Units = row.units;
        args.Printer = &printer;
        args.*row.margin = row.value;
        const PageSetupDlgArgs before = args;

        EXPECT_THROW(dialog.VBPageSetupDlg(args), std::overflow_error);
        // All margins must be converted before the dialog opens, so that one that is too large
        // leaves no trace on the screen or in the arguments.
        EXPECT_EQ(fake.dialogCalls, dialogsBefore);
        EXPECT_TRUE(SameArgs(args, before));
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
    }
}

TEST_F(PrintDialogsTest, ReturnedMarginsRoundHalfToEven) {
    // An exact half goes to the even neighbour: 1500 is 1.5 and gives 2, 2500 is 2.5 and also
    // gives 2, and 3500 gives 4. Rounding halves away from zero would turn 2500 into 3, and
    // cutting off the fraction would turn 750 into 0. Negative values follow the same rule, so
    // -150 hundredths give -2 and -50 give 0.
    const struct {
        std::int32_t units;
        LONG returned;
        std::int32_t margin;
    } rows[] = {
        {0, 1500, 2},  {0, 2500, 2},  {0, 3500, 4},   {0, 750, 1},
        {0, 500, 0},   {0, 499, 0},   {0, -1500, -2}, {0, -2500, -2},
        {0, -500, 0},  {0, 1000, 1},  {0, 1499, 1},   {0, 2147483647, 2147484},
        {1, 2540, 25}, {1, 2550, 26}, {1, 2450, 24},  {1, 2650, 26},
        {1, -50, 0},   {1, -150, -2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.returned) +
                     (row.units == 0 ? " thousandths of an inch" : " hundredths of a millimetre"));
        ScriptPageSetup(1, [&](PAGESETUPDLGA& r) { r.rtMargin.left = row.returned; });
        PageSetupDlgArgs args;
        // The unit passed in picks the divisor for the way back as well, 1000 for 0 and 100 for 1.
        args.Units = row.units;
        ASSERT_TRUE(dialog.VBPageSetupDlg(args));
        EXPECT_EQ(args.LeftMargin, row.margin);
    }
}

TEST_F(PrintDialogsTest, EachReturnedMarginLandsInItsOwnParameter) {
    ScriptPageSetup(1, [](PAGESETUPDLGA& r) {
        // Eight different values make any swap of two sides, or of a margin and its minimum, show
        // up below.
        r.rtMargin = {1000, 2000, 3000, 4000};
        r.rtMinMargin = {5000, 6000, 7000, 8000};
    });
    PageSetupDlgArgs args;
    ASSERT_TRUE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(args.LeftMargin, 1);
    EXPECT_EQ(args.TopMargin, 2);
    EXPECT_EQ(args.RightMargin, 3);
    EXPECT_EQ(args.BottomMargin, 4);
    EXPECT_EQ(args.MinLeftMargin, 5);
    EXPECT_EQ(args.MinTopMargin, 6);
    EXPECT_EQ(args.MinRightMargin, 7);
    EXPECT_EQ(args.MinBottomMargin, 8);
}

// ---- Page-setup dialog: results ----

TEST_F(PrintDialogsTest, ConfirmedPageSetupHandsBackTheSettingsAndUpdatesThePrinter) {
    ScriptPageSetup(1, [&](PAGESETUPDLGA& r) {
        r.hDevMode = MakeDevModeBlock(
            fake.memory, {3, DMCOLLATE_TRUE, DMORIENT_LANDSCAPE, DMPAPER_A5, DMRES_DRAFT});
        // Nothing in the results comes from this block; it is here so that the final count shows
        // it was released too.
        r.hDevNames = fake.memory.GlobalAlloc(16);
    });
    RecordingPrinter printer;
    PageSetupDlgArgs args;
    args.Printer = &printer;

    EXPECT_TRUE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(args.PaperSize, DMPAPER_A5);
    EXPECT_EQ(args.Orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(args.PrintQuality, DMRES_DRAFT);
    // Copies come from the printer's own setting, though the dialog offers none.
    EXPECT_EQ(printer.written, (Writes{{"Copies", 3},
                                       {"Orientation", DMORIENT_LANDSCAPE},
                                       {"PaperSize", DMPAPER_A5},
                                       {"PrintQuality", DMRES_DRAFT}}));
    EXPECT_EQ(fake.memory.BlockCount(), 0u);
}

TEST_F(PrintDialogsTest, PageSetupCountsEveryNonZeroResultAsConfirmed) {
    // The decision is made on the low 16 bits, not on the full result: 0x20000 is non-zero, yet it
    // counts as cancelled and leaves a status of 0. Apart from that any sign or size will do, so 2
    // and -1 confirm here where the print dialog would refuse them.
    const struct {
        const char* name;
        BOOL result;
        bool confirmed;
        std::int32_t apiReturn;
    } rows[] = {
        {"one", 1, true, 1},
        {"two", 2, true, 2},
        {"minus one", -1, true, -1},
        {"zero", 0, false, 0},
        {"low 16 bits zero", 0x20000, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fake.extendedErrorCalls = 0;
        ScriptPageSetup(row.result, [&](PAGESETUPDLGA& r) {
            r.rtMargin.top = 3000;
            r.hDevMode = MakeDevModeBlock(fake.memory, {1, 0, DMORIENT_LANDSCAPE, DMPAPER_A3, 300});
        });
        PageSetupDlgArgs args;
        // The 9 cannot come from the answer, whose 3000 thousandths make 3 inches, so the final
        // value tells whether the answer was taken.
        args.TopMargin = 9;
        EXPECT_EQ(dialog.VBPageSetupDlg(args), row.confirmed);
        EXPECT_EQ(dialog.APIReturn(), row.apiReturn);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        // Only a 0 fetches the code, which a plain cancel leaves at 0.
        EXPECT_EQ(fake.extendedErrorCalls, row.confirmed ? 0 : 1);
        EXPECT_EQ(args.TopMargin, row.confirmed ? 3 : 9);
        EXPECT_EQ(args.PaperSize, row.confirmed ? DMPAPER_A3 : 1);
    }
}

TEST_F(PrintDialogsTest, PageSetupNotConfirmedChangesNothingAfterAnEarlierFailure) {
    // The failure comes from the print dialog and the cancel from page setup, so this also shows
    // that both share one status and that either call clears it.
    FailOnce();
    ScriptPageSetup(0, [&](PAGESETUPDLGA& r) {
        r.rtMargin = {9000, 9000, 9000, 9000};
        r.hDevMode = MakeDevModeBlock(fake.memory, {2, 1, DMORIENT_LANDSCAPE, DMPAPER_A3, 300});
    });
    RecordingPrinter printer;
    PageSetupDlgArgs args;
    args.LeftMargin = 1;
    args.TopMargin = 2;
    args.RightMargin = 3;
    args.BottomMargin = 4;
    args.MinLeftMargin = 1;
    args.PaperSize = 5;
    args.Orientation = 1;
    args.PrintQuality = -3;
    args.Printer = &printer;
    const PageSetupDlgArgs before = args;

    EXPECT_FALSE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    EXPECT_TRUE(SameArgs(args, before));
    EXPECT_TRUE(printer.attempts.empty());
}

TEST_F(PrintDialogsTest, PageSetupFailureWithZeroFetchesTheCodeAndChangesNothing) {
    // The result is 0, just as for a cancel, so the fetched code is all that tells the caller the
    // two cases apart.
    fake.extendedError = PDERR_NODEFAULTPRN;
    ScriptPageSetup(0);
    RecordingPrinter printer;
    PageSetupDlgArgs args;
    args.LeftMargin = 1;
    args.PaperSize = 5;
    args.Printer = &printer;
    const PageSetupDlgArgs before = args;

    EXPECT_FALSE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(PDERR_NODEFAULTPRN));
    EXPECT_TRUE(SameArgs(args, before));
    EXPECT_TRUE(printer.attempts.empty());
}

TEST_F(PrintDialogsTest, PageSetupWithoutSettingsBlockHandsBackTheMarginsAlone) {
    ScriptPageSetup(1, [](PAGESETUPDLGA& r) { r.rtMargin.right = 2000; });
    RecordingPrinter printer;
    PageSetupDlgArgs args;
    // Unlike the copies and collation of the print dialog, these three have no fallback in the
    // request. Without a block they keep what the caller passed, while the margins, which travel
    // in the request itself, are still updated: 2000 thousandths become 2 inches.
    args.PaperSize = 8;
    args.Orientation = 2;
    args.PrintQuality = 600;
    args.Printer = &printer;

    EXPECT_TRUE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(args.RightMargin, 2);
    EXPECT_EQ(args.PaperSize, 8);
    EXPECT_EQ(args.Orientation, 2);
    EXPECT_EQ(args.PrintQuality, 600);
    EXPECT_TRUE(printer.attempts.empty());
}

} // namespace
} // namespace tesmora
