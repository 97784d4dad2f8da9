# Test programs of the Windows platform, run under Wine without a display.

# Every published constant that src/platform/ declares (the names in capitals),
# listed for the layout test so that a new one is checked without a word.
file(GLOB platform_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.h)
set(constant_list "")
set(constant_index 0)
foreach(header IN LISTS platform_headers)
    file(STRINGS ${header} declarations
        REGEX "^inline constexpr [A-Za-z_:]+ [A-Z][A-Z0-9_]* = ")
    foreach(declaration IN LISTS declarations)
        string(REGEX REPLACE "^inline constexpr [A-Za-z_:]+ ([A-Z][A-Z0-9_]*) = .*" "\\1"
            name "${declaration}")
        string(APPEND constant_list "    X(${constant_index}, ${name}) \\\n")
        math(EXPR constant_index "${constant_index} + 1")
    endforeach()
endforeach()
set(TESMORA_CONSTANT_COUNT ${constant_index})
configure_file(platform/PlatformConstants.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/PlatformConstants.h @ONLY)

tesmora_add_gtest(win32_platform_test
    SOURCES
        platform/win32/RecordLayoutTest.cpp
        platform/win32/Win32PlatformTest.cpp
        platform/win32/SystemProbe.cpp
    LIBS tesmora_dialogs tesmora_platform_win32)
target_include_directories(win32_platform_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(win32_platform_test PRIVATE gdi32 winspool)

# The cases that open the default printer, as a GoogleTest filter.
set(printer_cases "*DefaultPrinter*:Win32PrinterObjectTest.*")

# Wine's spooler is not safe for two programs that open a printer at once:
# now and then one of them cannot read the printer's settings (Wine logs
# "DocumentProperties fails"), so that its print dialog fails with no error
# code, or its page setup reads a null DEVMODE and crashes. Under ctest -j
# these cases take one lock and run one at a time; the lock is set once ctest
# has listed them.
string(REPLACE "." "\\." printer_cases_regex "^${printer_cases}$")
string(REPLACE "*" ".*" printer_cases_regex "${printer_cases_regex}")
string(REPLACE ":" "$|^" printer_cases_regex "${printer_cases_regex}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/win32_platform_printer_lock.cmake
    CONTENT "foreach(test IN LISTS win32_platform_test_TESTS)
    if(test MATCHES [[@printer_cases_regex@]])
        set_tests_properties(\${test} PROPERTIES RESOURCE_LOCK wine_print_spooler)
    endif()
endforeach()
" @ONLY)
set_property(DIRECTORY APPEND PROPERTY
    TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/win32_platform_printer_lock.cmake)

# The same cases once more on the GUI leg's desktop, whose print server gives
# Wine a default printer. They open no window.
add_test(NAME win32_platform_with_a_printer
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/win32/gui-run.sh ${PROJECT_BINARY_DIR}/wine-gui
        $<TARGET_FILE:win32_platform_test> --gtest_filter=${printer_cases})
set_tests_properties(win32_platform_with_a_printer PROPERTIES
    LABELS gui RUN_SERIAL TRUE TIMEOUT 300
    # A case skipped for want of a printer fails here.
    FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_dependencies(windows_gui_tests win32_platform_test)

# The narrow texts where the ANSI code page is not UTF-8, as on Windows before
# the manifest's code page took effect.
tesmora_add_gtest(win32_ansi_code_page_test NO_MANIFEST
    SOURCES platform/win32/AnsiCodePageTest.cpp platform/win32/SystemProbe.cpp
    LIBS tesmora_dialogs tesmora_fake_platform)
target_link_libraries(win32_ansi_code_page_test PRIVATE gdi32 winspool)
