// The printer object on a real QPrinter: what each property takes, what it
// refuses, and that a refusal leaves the printer as it was.
#include "platform/qt/QtPrinterObject.h"

#include "platform/PrintRecords.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tesmora::platform {
namespace {

struct PrinterState {
    int copies;
    QPageLayout::Orientation orientation;
    QPageSize::PageSizeId pageSize;
    int resolution;

    static PrinterState Of(const QPrinter& printer) {
        return {printer.copyCount(), printer.pageLayout().orientation(),
                printer.pageLayout().pageSize().id(), printer.resolution()};
    }
    bool operator==(const PrinterState&) const = default;
};

TEST(QtPrinterObjectTest, WritesTakeEffectOnThePrinter) {
    const struct {
        const char* name;
        const char* property;
        SHORT value;
        std::function<bool(const QPrinter&)> holds;
    } rows[] = {
        {"three copies", "Copies", 3,
         [](const QPrinter& p) {
             return p.copyCount() == 3;
         }},
        {"landscape", "Orientation", DMORIENT_LANDSCAPE,
         [](const QPrinter& p) {
             return p.pageLayout().orientation() == QPageLayout::Landscape;
         }},
        {"portrait", "Orientation", DMORIENT_PORTRAIT,
         [](const QPrinter& p) {
             return p.pageLayout().orientation() == QPageLayout::Portrait;
         }},
        {"letter", "PaperSize", DMPAPER_LETTER,
         [](const QPrinter& p) {
             return p.pageLayout().pageSize().id() == QPageSize::Letter;
         }},
        {"A5", "PaperSize", DMPAPER_A5,
         [](const QPrinter& p) {
             return p.pageLayout().pageSize().id() == QPageSize::A5;
         }},
        {"600 dpi", "PrintQuality", 600,
         [](const QPrinter& p) {
             return p.resolution() == 600;
         }},
        {"draft quality", "PrintQuality", DMRES_DRAFT,
         [](const QPrinter& p) {
             return p.resolution() == 150;
         }},
        {"high quality", "PrintQuality", DMRES_HIGH,
         [](const QPrinter& p) {
             return p.resolution() == 1200;
         }},
        {"a name in another case", "copies", 2,
         [](const QPrinter& p) {
             return p.copyCount() == 2;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::A4));
        QtPrinterObject object(printer);
        EXPECT_NO_THROW(object.PutProperty(row.property, row.value));
        EXPECT_TRUE(row.holds(printer));
        EXPECT_EQ(&object.Printer(), &printer);
    }
}

TEST(QtPrinterObjectTest, UnknownNamesAndRefusedValuesThrowAndChangeNothing) {
    const struct {
        const char* name;
        const char* property;
        SHORT value;
    } rows[] = {
        {"no copies", "Copies", 0},
        {"negative copies", "Copies", -1},
        {"no orientation code", "Orientation", 0},
        {"reverse orientation code", "Orientation", 3},
        {"user-defined paper", "PaperSize", DMPAPER_USER},
        {"paper code 0", "PaperSize", 0},
        {"unknown paper code", "PaperSize", 9999},
        {"negative paper code", "PaperSize", -9},
        {"quality 0", "PrintQuality", 0},
        {"quality below the levels", "PrintQuality", -5},
        {"a property it lacks", "Duplex", 1},
        {"an empty name", "", 1},
        {"a name with a prefix in common", "CopiesX", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPrinter printer;
        printer.setCopyCount(2);
        const PrinterState before = PrinterState::Of(printer);
        QtPrinterObject object(printer);
        EXPECT_THROW(object.PutProperty(row.property, row.value), std::runtime_error);
        EXPECT_TRUE(PrinterState::Of(printer) == before);
    }
}

// The paper codes that settings records carry are the published ones, in both
// directions: from Qt's page size to the code and from the code back.
TEST(QtPrinterObjectTest, PaperCodesMatchQtPageSizesBothWays) {
    const struct {
        QPageSize::PageSizeId id;
        SHORT code;
    } rows[] = {
        {QPageSize::Letter, DMPAPER_LETTER},
        {QPageSize::Legal, DMPAPER_LEGAL},
        {QPageSize::Tabloid, DMPAPER_TABLOID},
        {QPageSize::Ledger, DMPAPER_LEDGER},
        {QPageSize::ExecutiveStandard, DMPAPER_EXECUTIVE},
        {QPageSize::A3, DMPAPER_A3},
        {QPageSize::A4, DMPAPER_A4},
        {QPageSize::A5, DMPAPER_A5},
        {QPageSize::A6, DMPAPER_A6},
        {QPageSize::JisB5, DMPAPER_B5},
        {QPageSize::B4, DMPAPER_ISO_B4},
        {QPageSize::Envelope10, DMPAPER_ENV_10},
        {QPageSize::EnvelopeDL, DMPAPER_ENV_DL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QPageSize::name(row.id).toStdString());
        EXPECT_EQ(QPageSize(row.id).windowsId(), row.code);
        QPrinter printer;
        QtPrinterObject(printer).PutProperty("PaperSize", row.code);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), row.id);
    }
}

} // namespace
} // namespace tesmora::platform
