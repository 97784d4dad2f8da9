# Test programs of the native window. They open real windows and dialogs, so
# they run on the X server, print server and Wine server of one desktop
# (support/win32/gui-session.sh), one program at a time: a window of one
# program could take the focus from another's.

add_library(tesmora_dialog_driver STATIC support/win32/DialogDriver.cpp)
target_include_directories(tesmora_dialog_driver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(tesmora_dialog_driver PRIVATE ${TESMORA_WIN32_DEFINITIONS})
target_link_libraries(tesmora_dialog_driver PUBLIC GTest::gtest PRIVATE tesmora_options)

# Every program of the GUI leg, for building them alone.
add_custom_target(windows_gui_tests)

# tesmora_add_gui_test(name SOURCES ... LIBS ...): a GoogleTest program run as
# one ctest test with the label "gui".
function(tesmora_add_gui_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    tesmora_windows_resources(${name} "Tesmora test program")
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE ${TESMORA_WIN32_DEFINITIONS}
        TESMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} tesmora_dialog_driver tesmora_options
        GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/win32/gui-run.sh
        ${PROJECT_BINARY_DIR}/wine-gui $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS gui RUN_SERIAL TRUE TIMEOUT 300)
    add_dependencies(windows_gui_tests ${name})
endfunction()

tesmora_add_gui_test(ui_win32_test
    SOURCES ui/win32/frmMainTest.cpp ui/win32/ReportBoxTest.cpp
    LIBS tesmora_ui_win32)

# The installer, installed, used and uninstalled silently in a prefix of its
# own, and the portable zip, unpacked and used there.
add_test(NAME WindowsInstaller
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/win32/installer_test.sh
        ${TESMORA_SETUP} ${TESMORA_ZIP} ${PROJECT_SOURCE_DIR}
        "tesmora.exe;tesmora-check.exe;tesmora-lsp.exe")
set_tests_properties(WindowsInstaller PROPERTIES LABELS installer TIMEOUT 300)

tesmora_add_gui_test(dialogs_win32_test
    SOURCES dialogs/win32/RealDialogsTest.cpp
    LIBS tesmora_dialogs tesmora_platform_default)

# The programs' icon, manifest and version, read from the built programs.
tesmora_add_gtest(win32_resources_test WIN32_DEFINITIONS
    SOURCES app/win32/ResourcesTest.cpp LIBS version)
add_dependencies(win32_resources_test tesmora tesmora-check)
target_compile_definitions(win32_resources_test PRIVATE
    TESMORA_WINDOW_PROGRAM=L"$<TARGET_FILE:tesmora>"
    TESMORA_CHECK_PROGRAM=L"$<TARGET_FILE:tesmora-check>"
    TESMORA_VERSION=L"${PROJECT_VERSION}")
