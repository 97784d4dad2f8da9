# Test programs of this area.

# The print and page-setup wrapper on the scripted platform.
tesmora_add_gtest(print_wrapper_test
    SOURCES dialogs/PrintDialogsTest.cpp
    LIBS tesmora_dialogs tesmora_fake_platform)

# The movable memory blocks that carry printer settings.
tesmora_add_gtest(print_global_memory_test
    SOURCES platform/GlobalMemoryTest.cpp
    LIBS tesmora_platform)

if(TESMORA_BUILD_GUI)
    # How the Qt platform reads and writes the records and their blocks, and
    # its units and margins, without Qt.
    tesmora_add_gtest(qt_print_dialog_record_test
        SOURCES platform/qt/PrintDialogRecordTest.cpp
        LIBS tesmora_platform_qt)

    # The real dialogs and printer object on the offscreen platform.
    tesmora_add_gtest(print_qt_test QT
        SOURCES platform/qt/QtPrintDialogsTest.cpp platform/qt/QtPrinterObjectTest.cpp
        LIBS tesmora_dialogs tesmora_platform_qt
        SESSION_CASES QtPrintToAPrinterTest.*)

    # The same dialogs with a printer, on a print server of the test's own.
    add_test(NAME PrintDialogWithAPrinter
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/print_server.sh
            $<TARGET_FILE:print_qt_test> --gtest_filter=QtPrintToAPrinterTest.*)
    tesmora_fail_on_skip(PrintDialogWithAPrinter)
endif()
